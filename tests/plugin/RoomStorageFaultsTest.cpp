// The processor against damaged room files and failing disks: a room.json
// that does not read is never written, one that reads only with repairs (a
// repeated key included) is kept aside before the first write, values reach
// the audio only within their controls' ranges, a session keeps naming a
// room it could not open, and every failed write (a read-only room.json
// included) is reported and retried. And the room on disk follows the
// editor: edits reach room.json shortly after they are made, files a change
// leaves unnamed go only after a room.json without them is on disk, a huge
// room can be saved, a damaged dry file is made again, and lock files do not
// pile up.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <juce_audio_formats/juce_audio_formats.h>

#include "core/model/gesture/Gesture.h"
#include "core/model/sound/AudioClip.h"
#include "plugin/PluginProcessor.h"
#include "support/Patience.h"
#include "support/plugin/ScopedFileSizeLimit.h"
#include "support/plugin/TestFolders.h"
#include "support/storage/DenseRoom.h"

namespace tk::qel {
namespace {

constexpr const char* faultRoomA = "3f2504e0-4f89-41d3-9a0c-0305e82c3301";
constexpr const char* faultRoomB = "6ba7b810-9dad-41d1-80b4-00c04fd430c8";
constexpr int kFaultBlock = 512;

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

// A short 48 kHz mono sine as a 16-bit WAV file.
void writeSine(const juce::File& file) {
    ASSERT_TRUE(file.getParentDirectory().createDirectory());
    juce::AudioBuffer<float> buffer(1, 4800);
    for (int i = 0; i < buffer.getNumSamples(); ++i)
        buffer.setSample(0, i, 0.5f * std::sin(0.05f * static_cast<float>(i)));
    std::unique_ptr<juce::OutputStream> stream = file.createOutputStream();
    ASSERT_NE(stream, nullptr);
    juce::WavAudioFormat format;
    std::unique_ptr<juce::AudioFormatWriter> writer(
        format.createWriterFor(stream.get(), 48000.0, 1, 16, {}, 0));
    ASSERT_NE(writer, nullptr);
    stream.release();
    ASSERT_TRUE(writer->writeFromAudioSampleBuffer(buffer, 0, buffer.getNumSamples()));
}

class RoomStorageFaults : public ::testing::Test {
protected:
    RoomStorageFaults() { processor->prepareToPlay(48000.0, kFaultBlock); }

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

    // Runs the message loop until the first gesture's dry clip is read in
    // the background, or the patience runs out.
    bool awaitFirstClip() { return awaitClips(1); }

    // The same for the first `count` gestures (all by default).
    bool awaitClips(std::size_t count = 0) {
        auto& room = processor->room;
        const std::size_t wanted = count == 0 ? room.getNumGesture() : count;
        const auto deadline = std::chrono::steady_clock::now() + test::kBackgroundPatience;
        for (std::size_t i = 0; i < wanted; ++i)
            while (room.getGesture(i).getAudioCache() == nullptr) {
                if (std::chrono::steady_clock::now() > deadline)
                    return false;
                runFor(10);
            }
        return true;
    }

    std::string saveState() {
        juce::MemoryBlock block;
        processor->getStateInformation(block);
        return block.toString().toStdString();
    }

    unsigned faults() const { return processor->getRoomStorageFaults(); }

    juce::File lockOf(const std::string& uuid) const {
        return folders.root().getChildFile("locks").getChildFile(uuid + ".lock");
    }
    // A room of one gesture per sound name, each with its sample.
    void writeRoomWithSounds(const std::string& uuid, const std::vector<std::string>& sounds) {
        std::string samples;
        std::string gestures;
        int key = 60;
        for (const std::string& sound : sounds) {
            writeSine(folderOf(uuid).getChildFile("samples").getChildFile(sound));
            samples += std::string(samples.empty() ? "" : ",") + "{\"uuid\": \"" + sound +
                       "\", \"name\": \"" + sound +
                       "\", \"sampleRate\": 48000.0, \"numChannels\": 1}";
            gestures += std::string(gestures.empty() ? "" : ",") + "{\"name\": \"" + sound +
                        "\", \"midiNote\": " + std::to_string(key++) + ", \"soundfile\": \"" +
                        sound + "\"}";
        }
        writeRoomJson(uuid, "{\"name\": \"Sounds\", \"samples\": [" + samples +
                                "], \"gestures\": [" + gestures + "]}");
    }
    // Runs the message loop (the processor's clocks) for a while.
    static void runFor(int milliseconds) {
        juce::MessageManager::getInstance()->runDispatchLoopUntil(milliseconds);
    }
    int filesIn(const std::string& uuid, const char* folder) const {
        return folderOf(uuid).getChildFile(folder).getNumberOfChildFiles(juce::File::findFiles);
    }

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
        writeRoomJson(faultRoomA, text);
        restore(faultRoomA);
        EXPECT_FALSE(processor->room.getUuidValue().get().has_value());
        EXPECT_EQ(saveState(), faultRoomA);
        EXPECT_EQ(saveState(), faultRoomA);
        EXPECT_EQ(faults(), kRoomNotOpened);
        EXPECT_EQ(bytesOf(roomJsonOf(faultRoomA)), text);
        EXPECT_EQ(contentsOf(folderOf(faultRoomA)).size(), 1u);
    }
}

// The folder is missing (another data folder, an unmounted disk): the next
// session save must not lose the reference.
TEST_F(RoomStorageFaults, TheStateKeepsNamingAMissingRoomUntilAnotherRoomOpens) {
    restore(faultRoomB);
    EXPECT_EQ(saveState(), faultRoomB);
    EXPECT_EQ(faults(), kRoomNotOpened);
    EXPECT_FALSE(folderOf(faultRoomB).exists());

    writeRoomJson(faultRoomA, "{\"name\": \"Hall\"}");
    restore(faultRoomA);
    EXPECT_EQ(processor->room.getNameValue().get(), "Hall");
    EXPECT_EQ(saveState(), faultRoomA);
    EXPECT_EQ(faults(), 0u);
}

TEST_F(RoomStorageFaults, ARepairedRoomIsKeptAsideOnceAndItsValuesReachTheAudioInRange) {
    const std::string original =
        "{\"name\": \"Loud\", \"masterGain\": 1e30, \"future\": true, \"gestures\": ["
        "{\"name\": \"g\", \"midiNote\": 60, \"gain\": 1e30, \"high\": 1000, \"send\": 400},"
        "{\"name\": \"h\", \"midiNote\": 61, \"gain\": \"loud\"}]}";
    writeRoomJson(faultRoomA, original);
    restore(faultRoomA);
    ASSERT_EQ(processor->room.getUuidValue().get(), std::optional<std::string>(faultRoomA));
    ASSERT_EQ(processor->room.getNumGesture(), 2u);
    EXPECT_EQ(processor->room.getMasterGainValue().get(), 12.0f);
    EXPECT_EQ(processor->room.getGesture(0).getMixer().getGainValue().get(), 12.0f);
    EXPECT_EQ(processor->room.getGesture(0).getMixer().getHighValue().get(), 12.0f);
    EXPECT_EQ(processor->room.getGesture(0).getMixer().getSendValue().get(), 0.0f);

    // The loudest the file can make a full-scale render is finite and bounded.
    processor->room.getGesture(0).setBinauralCache(core::makeSharedAudioClip(core::AudioClip(
        std::vector<std::vector<float>>(2, std::vector<float>(48000, 1.0f)), 48000.0)));
    juce::AudioBuffer<float> buffer(2, kFaultBlock);
    float loudest = 0.0f;
    for (int block = 0; block < 40; ++block) {
        juce::MidiBuffer midi;
        if (block == 1)
            midi.addEvent(juce::MidiMessage::noteOn(1, 60, 1.0f), 0);
        processor->processBlock(buffer, midi);
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < kFaultBlock; ++i) {
                ASSERT_TRUE(std::isfinite(buffer.getSample(c, i)));
                loudest = std::max(loudest, std::abs(buffer.getSample(c, i)));
            }
    }
    EXPECT_GT(loudest, 0.0f);
    EXPECT_LT(loudest, 1000.0f);

    EXPECT_EQ(saveState(), faultRoomA);
    EXPECT_EQ(faults(), 0u);
    EXPECT_EQ(bytesOf(folderOf(faultRoomA).getChildFile("room.json.bak")), original);
    EXPECT_NE(bytesOf(roomJsonOf(faultRoomA)), original);
    saveState();
    EXPECT_EQ(contentsOf(folderOf(faultRoomA)).size(), 2u) << "one copy, never overwritten";
}

TEST_F(RoomStorageFaults, AFullDiskIsReportedLosesNothingAndTheSaveIsRetried) {
    writeRoomJson(faultRoomA, "{\"name\": \"Hall\"}");
    restore(faultRoomA);
    ASSERT_EQ(saveState(), faultRoomA);
    const auto before = contentsOf(folderOf(faultRoomA));
    processor->room.getNameValue().set(std::string(20000, 'n'));
    {
        const test::ScopedFileSizeLimit full(4096);
        EXPECT_EQ(saveState(), faultRoomA);
        EXPECT_EQ(faults(), kRoomSaveFailed);
        const std::string fault = processor->appState.getRoomSaveFaultValue().get();
        EXPECT_NE(fault.find("was not saved: its room.json would be larger than the system lets "
                             "QEL write."),
                  std::string::npos)
            << fault;
        EXPECT_NE(fault.find("QEL tries again by itself"), std::string::npos) << fault;
    }
    EXPECT_EQ(contentsOf(folderOf(faultRoomA)), before) << "no partial or temporary file is left";
    EXPECT_EQ(saveState(), faultRoomA);
    EXPECT_EQ(faults(), 0u);
    EXPECT_NE(bytesOf(roomJsonOf(faultRoomA)).find(std::string(20000, 'n')), std::string::npos);
}

TEST_F(RoomStorageFaults, ARoomFolderDeletedWhileOpenIsWrittenAgainWithEverythingInMemory) {
    writeRoomJson(faultRoomA, "{\"name\": \"Hall\"}");
    restore(faultRoomA);
    processor->room.addGesture("Kept", 64);
    ASSERT_TRUE(folderOf(faultRoomA).deleteRecursively());
    EXPECT_EQ(saveState(), faultRoomA);
    EXPECT_EQ(faults(), 0u);
    const std::string text = bytesOf(roomJsonOf(faultRoomA));
    EXPECT_NE(text.find("\"Kept\""), std::string::npos);
    EXPECT_NE(text.find("\"Hall\""), std::string::npos);
}

// A lock that cannot be made is a storage fault with its cause, not another
// instance's claim: the room opens, plays and is saved, and the editor state
// says why it is not locked.
TEST_F(RoomStorageFaults, ARoomWhoseLockCannotBeMadeIsReportedWithItsCauseAndStillSaved) {
    // A plain file where the folder of the lock files belongs.
    ASSERT_TRUE(folders.root().createDirectory());
    ASSERT_TRUE(folders.root().getChildFile("locks").replaceWithText("not a folder"));
    writeRoomJson(faultRoomA, "{\"name\": \"Hall\"}");
    restore(faultRoomA);
    EXPECT_FALSE(processor->appState.getRoomInUseValue().get());
    const std::string fault = processor->appState.getRoomLockFaultValue().get();
    EXPECT_NE(fault.find("locks"), std::string::npos) << fault;
    EXPECT_NE(fault.find("a file has its name"), std::string::npos) << fault;
    processor->room.getNameValue().set("Edited");
    EXPECT_EQ(saveState(), faultRoomA);
    EXPECT_EQ(faults(), 0u);
    EXPECT_NE(bytesOf(roomJsonOf(faultRoomA)).find("Edited"), std::string::npos);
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

// Fills a disk of its own until it takes no more.
bool fillDiskWith(const juce::File& file) {
    const int fd = ::open(file.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT, 0644);
    if (fd < 0)
        return false;
    const std::string block(4096, 'f');
    while (::write(fd, block.data(), block.size()) > 0) {
    }
    return ::close(fd) == 0;
}

// A full disk and a read-only room.json were told with one text naming both
// causes. A disk that is full, or mounted read-only, is told as what it is,
// loses nothing, and the save goes through once the cause is gone.
TEST_F(RoomStorageFaults, AFullOrReadOnlyDiskIsToldByItsCauseLosesNothingAndTheSaveIsRetried) {
    struct Case {
        const char* cause;
        std::function<bool(const ScopedTmpfs&, const juce::File&)> make;
        std::function<bool(const ScopedTmpfs&, const juce::File&)> undo;
    };
    const Case cases[] = {
        {"the disk holding the room is mounted read-only",
         [](const ScopedTmpfs& disk, const juce::File&) { return disk.setReadOnly(true); },
         [](const ScopedTmpfs& disk, const juce::File&) { return disk.setReadOnly(false); }},
        {"the disk is full",
         [](const ScopedTmpfs&, const juce::File& filler) { return fillDiskWith(filler); },
         [](const ScopedTmpfs&, const juce::File& filler) { return filler.deleteFile(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cause);
        processor = std::make_unique<PluginProcessor>();
        const ScopedTmpfs disk(folderOf(faultRoomA));
        if (!disk.isMounted())
            GTEST_SKIP() << "no tmpfs can be mounted here (errno " << errno << ")";
        writeRoomJson(faultRoomA, "{\"name\": \"Hall\"}");
        restore(faultRoomA);
        ASSERT_EQ(saveState(), faultRoomA);
        const juce::File filler = folderOf(faultRoomA).getChildFile("filler");
        ASSERT_TRUE(c.make(disk, filler));
        const auto before = contentsOf(folderOf(faultRoomA));
        processor->room.getNameValue().set(std::string(6000, 'n'));

        EXPECT_EQ(saveState(), faultRoomA);
        EXPECT_EQ(faults(), kRoomSaveFailed);
        EXPECT_EQ(contentsOf(folderOf(faultRoomA)), before);
        const std::string fault = processor->appState.getRoomSaveFaultValue().get();
        EXPECT_NE(fault.find(std::string("was not saved: ") + c.cause + "."), std::string::npos)
            << fault;

        ASSERT_TRUE(c.undo(disk, filler));
        EXPECT_EQ(saveState(), faultRoomA);
        EXPECT_EQ(faults(), 0u);
        EXPECT_NE(bytesOf(roomJsonOf(faultRoomA)).find(std::string(6000, 'n')), std::string::npos);
        processor.reset();
    }
}

// After the first save, a room.json edited or damaged by hand (or written by
// another program) was replaced without a fault and without a copy, a
// repairable one too. Each is kept aside now, the user is told once, and the
// room as it is open is written.
TEST_F(RoomStorageFaults, ARoomJsonChangedOutsideAfterASaveIsKeptAsideAndTold) {
    const std::string byHand[] = {
        "{\"name\": \"Renamed by hand\"}",
        "{\"name\": \"Hand\", \"future\": 1, \"masterGain\": 1e30}",
        "{\"name\": \"Half a",
    };
    for (const std::string& text : byHand) {
        SCOPED_TRACE(text);
        processor = std::make_unique<PluginProcessor>();
        ASSERT_TRUE(folderOf(faultRoomA).deleteRecursively());
        writeRoomJson(faultRoomA, "{\"name\": \"Hall\"}");
        restore(faultRoomA);
        processor->room.getNameValue().set("Edited");
        ASSERT_EQ(saveState(), faultRoomA);

        writeRoomJson(faultRoomA, text);
        processor->room.getNameValue().set("Edited again");
        EXPECT_EQ(saveState(), faultRoomA);
        EXPECT_EQ(faults(), 0u);
        EXPECT_EQ(bytesOf(folderOf(faultRoomA).getChildFile("room.json.bak")), text);
        EXPECT_NE(bytesOf(roomJsonOf(faultRoomA)).find("Edited again"), std::string::npos);
        EXPECT_EQ(processor->appState.getRoomKeptAsideValue().get(),
                  "The room.json of room \"Edited again\" was changed outside QEL. That version "
                  "is kept as room.json.bak in the room's folder, and the room as it is open here "
                  "replaces it.");
        saveState();
        EXPECT_EQ(contentsOf(folderOf(faultRoomA)).size(), 2u) << "kept once";
    }
}

// Killed while saving, the saver left its temporary files in the room
// folder for good. They go when the room opens; one that a live writer
// holds (here: this test, holding its lock as a writer does), files of
// other names and other rooms' files stay.
TEST_F(RoomStorageFaults, StaleTemporaryFilesGoWhenTheRoomOpensAndALiveWritersStays) {
    writeRoomJson(faultRoomA, "{\"name\": \"Hall\"}");
    writeRoomJson(faultRoomB, "{\"name\": \"Other\"}");
    const juce::File opened = folderOf(faultRoomA);
    const juce::File stale[] = {
        opened.getChildFile(".qel-tmp-1f2e3d4c5b6a7980"),
        opened.getChildFile(".qel-tmp-0123456789abcdef"),
        opened.getChildFile("samples").getChildFile(".qel-tmp-42"),
        opened.getChildFile("dry").getChildFile(".qel-tmp-43"),
        opened.getChildFile("binauralized").getChildFile(".qel-tmp-44"),
    };
    for (const juce::File& file : stale)
        ASSERT_TRUE(file.getParentDirectory().createDirectory() &&
                    file.replaceWithText("{\"name\": \"Ha"));
    const juce::File kept[] = {
        opened.getChildFile("qel-tmp-1"),
        opened.getChildFile("notes.qel-tmp-2"),
        folderOf(faultRoomB).getChildFile(".qel-tmp-45"),
    };
    for (const juce::File& file : kept)
        ASSERT_TRUE(file.replaceWithText("keep"));
    const juce::File live = opened.getChildFile(".qel-tmp-feedfacecafebeef");
    ASSERT_TRUE(live.replaceWithText("being written"));
    const int writer = ::open(live.getFullPathName().toRawUTF8(), O_RDWR);
    ASSERT_GE(writer, 0);
    ASSERT_EQ(::flock(writer, LOCK_EX | LOCK_NB), 0);

    restore(faultRoomA);
    ASSERT_EQ(processor->room.getNameValue().get(), "Hall");
    for (const juce::File& file : stale)
        EXPECT_FALSE(file.exists()) << file.getFullPathName();
    for (const juce::File& file : kept)
        EXPECT_TRUE(file.existsAsFile()) << file.getFullPathName();
    EXPECT_EQ(bytesOf(live), "being written");
    ::close(writer);
}

// An edit reaches room.json about half a second later with no state request,
// so a crash loses at most that.
TEST_F(RoomStorageFaults, AnEditIsWrittenShortlyAfterItIsMadeWithoutAStateRequest) {
    writeRoomJson(faultRoomA, "{\"name\": \"Hall\"}");
    restore(faultRoomA);
    runFor(200);
    const std::string opened = bytesOf(roomJsonOf(faultRoomA));
    EXPECT_EQ(opened, "{\"name\": \"Hall\"}") << "opening writes nothing";

    processor->room.getNameValue().set("Renamed");
    processor->room.addGesture("Added", 64);
    runFor(1500);
    const std::string text = bytesOf(roomJsonOf(faultRoomA));
    EXPECT_NE(text.find("\"Renamed\""), std::string::npos);
    EXPECT_NE(text.find("\"Added\""), std::string::npos);
}

// A deleted gesture's sample and dry file stay until a room.json without it
// is on disk: at no moment does room.json name a missing file.
TEST_F(RoomStorageFaults, ADeletedGesturesFilesGoOnlyAfterARoomJsonWithoutItIsWritten) {
    writeRoomWithSounds(faultRoomA, {"kept.wav", "gone.wav"});
    restore(faultRoomA);
    ASSERT_EQ(processor->room.getNumGesture(), 2u);
    ASSERT_TRUE(awaitClips());
    ASSERT_EQ(filesIn(faultRoomA, "dry"), 2) << "missing dry files are made from their samples";

    // What the delete button does.
    processor->room.removeGesture(1);
    processor->room.removeSample("gone.wav");
    EXPECT_EQ(filesIn(faultRoomA, "samples"), 2);
    EXPECT_EQ(filesIn(faultRoomA, "dry"), 2);
    EXPECT_NE(bytesOf(roomJsonOf(faultRoomA)).find("gone.wav"), std::string::npos);

    runFor(1500);
    EXPECT_EQ(bytesOf(roomJsonOf(faultRoomA)).find("gone.wav"), std::string::npos);
    EXPECT_EQ(filesIn(faultRoomA, "samples"), 1);
    EXPECT_EQ(filesIn(faultRoomA, "dry"), 1);
    EXPECT_TRUE(
        folderOf(faultRoomA).getChildFile("samples").getChildFile("kept.wav").existsAsFile());
}

// A key given twice keeps its first value, and the file is copied aside
// before the first write: nothing is dropped without a backup.
TEST_F(RoomStorageFaults, ARepeatedKeyKeepsTheFirstValueAndTheOriginalIsCopiedAside) {
    const std::string original = "{\"name\": \"Twice\", \"gestures\": [{\"name\": \"g\", "
                                 "\"midiNote\": 60}, {\"name\": \"h\", \"midiNote\": 61}], "
                                 "\"gestures\": []}";
    writeRoomJson(faultRoomA, original);
    restore(faultRoomA);
    ASSERT_EQ(processor->room.getUuidValue().get(), std::optional<std::string>(faultRoomA));
    EXPECT_EQ(processor->room.getNumGesture(), 2u);
    EXPECT_EQ(saveState(), faultRoomA);
    EXPECT_EQ(faults(), 0u);
    EXPECT_EQ(bytesOf(folderOf(faultRoomA).getChildFile("room.json.bak")), original);
    const std::string written = bytesOf(roomJsonOf(faultRoomA));
    EXPECT_NE(written.find("\"h\""), std::string::npos);
}

// A room.json the user made read-only is not replaced: the save fails, says
// so, and keeps the file and its mode; it succeeds once the file may be
// written again.
TEST_F(RoomStorageFaults, AReadOnlyRoomJsonIsKeptWithItsModeAndTheFailureIsReported) {
    const std::string original = "{\"name\": \"Hall\"}";
    writeRoomJson(faultRoomA, original);
    const std::string path = roomJsonOf(faultRoomA).getFullPathName().toStdString();
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    restore(faultRoomA);
    processor->room.getNameValue().set("Edited");
    EXPECT_EQ(saveState(), faultRoomA);
    EXPECT_EQ(faults(), kRoomSaveFailed);
    EXPECT_EQ(bytesOf(roomJsonOf(faultRoomA)), original);
    struct stat mode {};
    ASSERT_EQ(::stat(path.c_str(), &mode), 0);
    EXPECT_EQ(mode.st_mode & 0777, 0444u);
    const std::string fault = processor->appState.getRoomSaveFaultValue().get();
    EXPECT_NE(fault.find("Room \"Edited\" was not saved: its room.json is read-only."),
              std::string::npos)
        << fault;
    EXPECT_EQ(fault.find("full"), std::string::npos) << "no other cause is named: " << fault;

    ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
    EXPECT_EQ(saveState(), faultRoomA);
    EXPECT_EQ(faults(), 0u);
    EXPECT_EQ(processor->appState.getRoomSaveFaultValue().get(), "");
}

// Whatever the reader accepts the writer can write: a compact room of 60,000
// trajectory nodes (about 11 MB) is written at about twice that, and opens
// again.
TEST_F(RoomStorageFaults, ARoomWithVeryManyNodesIsSavedAndOpensAgain) {
    constexpr int kNodes = 60000;
    writeRoomJson(faultRoomA, test::denseRoomJson(kNodes));
    restore(faultRoomA);
    ASSERT_EQ(processor->room.getUuidValue().get(), std::optional<std::string>(faultRoomA));
    ASSERT_EQ(processor->room.getGesture(0).getTrajectoryValue().get().size(),
              static_cast<std::size_t>(kNodes));

    processor->room.getNameValue().set("Dense, saved");
    EXPECT_EQ(saveState(), faultRoomA);
    EXPECT_EQ(faults(), 0u);
    EXPECT_GT(roomJsonOf(faultRoomA).getSize(), std::int64_t{16} * 1024 * 1024);

    processor = std::make_unique<PluginProcessor>();
    restore(faultRoomA);
    EXPECT_EQ(processor->room.getNameValue().get(), "Dense, saved");
    EXPECT_EQ(processor->room.getGesture(0).getTrajectoryValue().get().size(),
              static_cast<std::size_t>(kNodes));
}

// A dry file that is empty, or whose header claims gigabytes, is refused by
// the decoder; it is made again from the intact sample so the gesture sounds.
TEST_F(RoomStorageFaults, ADamagedDryFileIsMadeAgainFromTheSample) {
    writeRoomWithSounds(faultRoomA, {"s.wav"});
    restore(faultRoomA);
    ASSERT_TRUE(awaitFirstClip());
    const juce::File dry =
        folderOf(faultRoomA).getChildFile("dry").findChildFiles(juce::File::findFiles, false)[0];
    const std::string good = bytesOf(dry);

    std::string huge = good.substr(0, 44);
    // The data chunk's size field (bytes 40..43) claims about 4 GB.
    huge[40] = huge[41] = huge[42] = static_cast<char>(0xff);
    huge[43] = static_cast<char>(0x7f);
    for (const std::string& damaged : {std::string(), huge}) {
        SCOPED_TRACE(damaged.size());
        processor.reset();
        ASSERT_TRUE(damaged.empty() ? dry.replaceWithText("")
                                    : dry.replaceWithData(damaged.data(), damaged.size()));
        processor = std::make_unique<PluginProcessor>();
        restore(faultRoomA);
        ASSERT_TRUE(awaitFirstClip());
        EXPECT_EQ(processor->room.getGesture(0).getAudioCache()->getNumSamples(), 4800u);
        EXPECT_EQ(bytesOf(dry), good);
    }
}

// A session restore returned only once every dry file was read (a room
// holding an hour of sound kept a host waiting for minutes): the room's text
// is applied at once and the sounds arrive from the background, each gesture
// playing when its own is read.
TEST_F(RoomStorageFaults, ARestoreDoesNotWaitForTheSounds) {
    writeRoomWithSounds(faultRoomA, {"a.wav", "b.wav"});
    restore(faultRoomA);
    ASSERT_EQ(processor->room.getNumGesture(), 2u);
    EXPECT_EQ(processor->room.getGesture(0).getAudioCache(), nullptr) << "read in the call";
    EXPECT_TRUE(processor->loadStates.get(&processor->room.getGesture(1)).has_value())
        << "shown as loading";
    EXPECT_FALSE(processor->isRoomSettled());
    ASSERT_TRUE(awaitClips());
    EXPECT_FALSE(processor->loadStates.get(&processor->room.getGesture(1)).has_value());
    EXPECT_EQ(processor->room.getGesture(1).getAudioCache()->getNumSamples(), 4800u);
}

// Each lock file goes with the claim it held: switching rooms, closing the
// instance, and a file left behind by a killed instance.
TEST_F(RoomStorageFaults, LockFilesAreRemovedWhenTheirClaimIsReleased) {
    writeRoomJson(faultRoomA, "{\"name\": \"A\"}");
    writeRoomJson(faultRoomB, "{\"name\": \"B\"}");
    ASSERT_TRUE(lockOf(faultRoomB).getParentDirectory().createDirectory());
    ASSERT_TRUE(lockOf(faultRoomB).create().wasOk()); // left by an instance that was killed

    restore(faultRoomA);
    EXPECT_TRUE(lockOf(faultRoomA).existsAsFile());
    restore(faultRoomB);
    EXPECT_FALSE(lockOf(faultRoomA).existsAsFile());
    EXPECT_TRUE(lockOf(faultRoomB).existsAsFile());
    processor.reset();
    EXPECT_FALSE(lockOf(faultRoomB).existsAsFile());
    EXPECT_EQ(lockOf(faultRoomA).getParentDirectory().getNumberOfChildFiles(juce::File::findFiles),
              0);
}

} // namespace
} // namespace tk::qel
