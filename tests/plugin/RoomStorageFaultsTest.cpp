// The processor against damaged room files and failing disks: a room.json
// that does not read is never written, one that reads only with repairs is
// kept aside before the first write, values reach the audio only within
// their controls' ranges, a session keeps naming a room it could not open,
// and every failed write is reported and retried.
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <sys/mount.h>
#include <unistd.h>

#include "core/model/AudioClip.h"
#include "core/model/Gesture.h"
#include "plugin/PluginProcessor.h"
#include "support/plugin/ScopedFileSizeLimit.h"
#include "support/plugin/TestFolders.h"

namespace tk::qel {
namespace {

constexpr const char* roomA = "3f2504e0-4f89-41d3-9a0c-0305e82c3301";
constexpr const char* roomB = "6ba7b810-9dad-41d1-80b4-00c04fd430c8";
constexpr int kBlock = 512;

std::string bytesOf(const juce::File& file) {
    juce::MemoryBlock block;
    if (!file.existsAsFile() || (file.getSize() > 0 && !file.loadFileAsData(block)))
        return "<unreadable>";
    return std::string(static_cast<const char*>(block.getData()), block.getSize());
}

// Every file under `folder` with its bytes, for comparing a room before and
// after.
std::vector<std::pair<std::string, std::string>> contentsOf(const juce::File& folder) {
    std::vector<std::pair<std::string, std::string>> files;
    for (const auto& file :
         folder.findChildFiles(juce::File::findFiles, true, "*", juce::File::FollowSymlinks::no))
        files.emplace_back(file.getRelativePathFrom(folder).toStdString(), bytesOf(file));
    std::sort(files.begin(), files.end());
    return files;
}

class RoomStorageFaults : public ::testing::Test {
protected:
    RoomStorageFaults() { processor->prepareToPlay(48000.0, kBlock); }

    juce::File folderOf(const std::string& uuid) const { return folders.root().getChildFile(uuid); }
    juce::File roomJsonOf(const std::string& uuid) const {
        return folderOf(uuid).getChildFile("room.json");
    }

    void writeRoomJson(const std::string& uuid, const std::string& bytes) const {
        ASSERT_TRUE(folderOf(uuid).createDirectory());
        // replaceWithData deletes the file for no data.
        ASSERT_TRUE(bytes.empty() ? roomJsonOf(uuid).create().wasOk()
                                  : roomJsonOf(uuid).replaceWithData(bytes.data(), bytes.size()));
    }

    void restore(const std::string& blob) {
        processor->setStateInformation(blob.data(), static_cast<int>(blob.size()));
    }

    std::string saveState() {
        juce::MemoryBlock block;
        processor->getStateInformation(block);
        return block.toString().toStdString();
    }

    unsigned faults() const { return processor->getRoomStorageFaults(); }

    juce::ScopedJuceInitialiser_GUI gui;
    test::TestFolders folders;
    std::unique_ptr<PluginProcessor> processor = std::make_unique<PluginProcessor>();
};

// room.json texts that are no room: each is left as it is, byte for byte, the
// room is not opened, the state keeps naming it, and the fault is reported.
TEST_F(RoomStorageFaults, ARoomJsonThatIsNoRoomIsNeverOpenedNorWritten) {
    const std::vector<std::string> texts = {
        "",
        "[-",
        "[1,2,3]",
        std::string(50000, '[') + std::string(50000, ']'),
        "{\"name\": \"a\"} trailing",
        "{\"name\": \"\xaf..\"}",
        "{\"width\": 1e4294967297}",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(testing::PrintToString(text.substr(0, 30)));
        processor = std::make_unique<PluginProcessor>();
        writeRoomJson(roomA, text);
        restore(roomA);
        EXPECT_FALSE(processor->room.getUuidValue().get().has_value());
        EXPECT_EQ(saveState(), roomA);
        EXPECT_EQ(saveState(), roomA);
        EXPECT_EQ(faults(), kRoomNotOpened);
        EXPECT_EQ(bytesOf(roomJsonOf(roomA)), text);
        EXPECT_EQ(contentsOf(folderOf(roomA)).size(), 1u);
    }
}

// The folder is missing (another data folder, an unmounted disk): the next
// session save must not lose the reference.
TEST_F(RoomStorageFaults, TheStateKeepsNamingAMissingRoomUntilAnotherRoomOpens) {
    restore(roomB);
    EXPECT_EQ(saveState(), roomB);
    EXPECT_EQ(faults(), kRoomNotOpened);
    EXPECT_FALSE(folderOf(roomB).exists());

    writeRoomJson(roomA, "{\"name\": \"Hall\"}");
    restore(roomA);
    EXPECT_EQ(processor->room.getNameValue().get(), "Hall");
    EXPECT_EQ(saveState(), roomA);
    EXPECT_EQ(faults(), 0u);
}

TEST_F(RoomStorageFaults, ARepairedRoomIsKeptAsideOnceAndItsValuesReachTheAudioInRange) {
    const std::string original =
        "{\"name\": \"Loud\", \"masterGain\": 1e30, \"future\": true, \"gestures\": ["
        "{\"name\": \"g\", \"midiNote\": 60, \"gain\": 1e30, \"high\": 1000, \"send\": 400},"
        "{\"name\": \"h\", \"midiNote\": 61, \"gain\": \"loud\"}]}";
    writeRoomJson(roomA, original);
    restore(roomA);
    ASSERT_EQ(processor->room.getUuidValue().get(), std::optional<std::string>(roomA));
    ASSERT_EQ(processor->room.getNumGesture(), 2u);
    EXPECT_EQ(processor->room.getMasterGainValue().get(), 12.0f);
    EXPECT_EQ(processor->room.getGesture(0).getMixer().getGainValue().get(), 12.0f);
    EXPECT_EQ(processor->room.getGesture(0).getMixer().getHighValue().get(), 12.0f);
    EXPECT_EQ(processor->room.getGesture(0).getMixer().getSendValue().get(), 0.0f);

    // The loudest the file can make a full-scale render is finite and bounded.
    processor->room.getGesture(0).setBinauralCache(core::makeSharedAudioClip(core::AudioClip(
        std::vector<std::vector<float>>(2, std::vector<float>(48000, 1.0f)), 48000.0)));
    juce::AudioBuffer<float> buffer(2, kBlock);
    float loudest = 0.0f;
    for (int block = 0; block < 40; ++block) {
        juce::MidiBuffer midi;
        if (block == 1)
            midi.addEvent(juce::MidiMessage::noteOn(1, 60, 1.0f), 0);
        processor->processBlock(buffer, midi);
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < kBlock; ++i) {
                ASSERT_TRUE(std::isfinite(buffer.getSample(c, i)));
                loudest = std::max(loudest, std::abs(buffer.getSample(c, i)));
            }
    }
    EXPECT_GT(loudest, 0.0f);
    EXPECT_LT(loudest, 1000.0f);

    EXPECT_EQ(saveState(), roomA);
    EXPECT_EQ(faults(), 0u);
    EXPECT_EQ(bytesOf(folderOf(roomA).getChildFile("room.json.bak")), original);
    EXPECT_NE(bytesOf(roomJsonOf(roomA)), original);
    saveState();
    EXPECT_EQ(contentsOf(folderOf(roomA)).size(), 2u) << "one copy, never overwritten";
}

TEST_F(RoomStorageFaults, AFullDiskIsReportedLosesNothingAndTheSaveIsRetried) {
    writeRoomJson(roomA, "{\"name\": \"Hall\"}");
    restore(roomA);
    ASSERT_EQ(saveState(), roomA);
    const auto before = contentsOf(folderOf(roomA));
    processor->room.getNameValue().set(std::string(20000, 'n'));
    {
        const test::ScopedFileSizeLimit full(4096);
        EXPECT_EQ(saveState(), roomA);
        EXPECT_EQ(faults(), kRoomSaveFailed);
    }
    EXPECT_EQ(contentsOf(folderOf(roomA)), before) << "no partial or temporary file is left";
    EXPECT_EQ(saveState(), roomA);
    EXPECT_EQ(faults(), 0u);
    EXPECT_NE(bytesOf(roomJsonOf(roomA)).find(std::string(20000, 'n')), std::string::npos);
}

TEST_F(RoomStorageFaults, ARoomFolderDeletedWhileOpenIsWrittenAgainWithEverythingInMemory) {
    writeRoomJson(roomA, "{\"name\": \"Hall\"}");
    restore(roomA);
    processor->room.addGesture("Kept", 64);
    ASSERT_TRUE(folderOf(roomA).deleteRecursively());
    EXPECT_EQ(saveState(), roomA);
    EXPECT_EQ(faults(), 0u);
    const std::string text = bytesOf(roomJsonOf(roomA));
    EXPECT_NE(text.find("\"Kept\""), std::string::npos);
    EXPECT_NE(text.find("\"Hall\""), std::string::npos);
}

// A lock file that cannot be made counts as a room held elsewhere: the room
// is shown as in use, muted, and never written.
TEST_F(RoomStorageFaults, ARoomWhoseLockCannotBeMadeIsShownInUseAndNeverWritten) {
    // A plain file where the folder of the lock files belongs.
    ASSERT_TRUE(folders.root().createDirectory());
    ASSERT_TRUE(folders.root().getChildFile("locks").replaceWithText("not a folder"));
    const std::string original = "{\"name\": \"Hall\"}";
    writeRoomJson(roomA, original);
    restore(roomA);
    EXPECT_TRUE(processor->appState.getRoomInUseValue().get());
    processor->room.getNameValue().set("Edited");
    EXPECT_EQ(saveState(), roomA);
    EXPECT_EQ(bytesOf(roomJsonOf(roomA)), original);
}

// A read-only file system under the room's folder: needs a mount of its own,
// so the test runs where this process may mount (root in a container);
// elsewhere it is skipped. The mount holds the room folder alone: the lock
// files beside the rooms stay open for writing, which a whole data folder
// remounted read-only would refuse.
class ScopedTmpfs {
public:
    explicit ScopedTmpfs(const juce::File& folder)
        : path_(test::TestFolders::path(folder)) {
        (void)folder.createDirectory();
        mounted_ = ::mount("tmpfs", path_.c_str(), "tmpfs", 0, "size=1m") == 0;
    }
    ~ScopedTmpfs() {
        if (mounted_)
            ::umount2(path_.c_str(), MNT_DETACH);
    }
    ScopedTmpfs(const ScopedTmpfs&) = delete;
    ScopedTmpfs& operator=(const ScopedTmpfs&) = delete;

    bool isMounted() const { return mounted_; }
    bool setReadOnly(bool readOnly) const {
        const unsigned long flags =
            MS_REMOUNT | (readOnly ? static_cast<unsigned long>(MS_RDONLY) : 0ul);
        return ::mount(nullptr, path_.c_str(), nullptr, flags, "size=1m") == 0;
    }

private:
    std::string path_;
    bool mounted_ = false;
};

TEST_F(RoomStorageFaults, AReadOnlyDiskIsReportedLosesNothingAndTheSaveIsRetried) {
    const ScopedTmpfs disk(folderOf(roomA));
    if (!disk.isMounted())
        GTEST_SKIP() << "no tmpfs can be mounted here (errno " << errno << ")";
    writeRoomJson(roomA, "{\"name\": \"Hall\"}");
    restore(roomA);
    ASSERT_EQ(saveState(), roomA);
    const auto before = contentsOf(folderOf(roomA));
    processor->room.getNameValue().set("Edited");

    ASSERT_TRUE(disk.setReadOnly(true));
    EXPECT_EQ(saveState(), roomA);
    EXPECT_EQ(faults(), kRoomSaveFailed);
    EXPECT_EQ(contentsOf(folderOf(roomA)), before);

    ASSERT_TRUE(disk.setReadOnly(false));
    EXPECT_EQ(saveState(), roomA);
    EXPECT_EQ(faults(), 0u);
    EXPECT_NE(bytesOf(roomJsonOf(roomA)).find("Edited"), std::string::npos);
}

} // namespace
} // namespace tk::qel
