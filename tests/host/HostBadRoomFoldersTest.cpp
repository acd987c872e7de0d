// Damaged, hand-edited and hostile room folders, restored into the built VST3
// as a DAW restores a session: the host survives every one, the audio stays
// finite, a room that does not read is left byte for byte as it was (and the
// state keeps naming it), a room read with repairs keeps its original file
// beside it, and a render of the wrong shape is rendered again. The instance
// reports what went wrong through its storage query.
#include <gtest/gtest.h>

#include <pluginterfaces/base/funknown.h>
#include <pluginterfaces/vst/ivstcomponent.h>

#include <chrono>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/model/gesture/Gesture.h"
#include "core/model/room/Room.h"
#include "core/model/sound/Sample.h"
#include "core/storage/FileNameGenerator.h"
#include "core/storage/Uuid.h"
#include "host/HostSupport.h"
#include "plugin/RoomStorageQuery.h"
#include "support/plugin/MessageLoop.h"
#include "support/plugin/TestFolders.h"

namespace {

using tk::qel::IRoomStorageQuery;

constexpr double kHostRate = 48000.0;
constexpr int kBlock = 512;
constexpr int kDryFrames = 12000; // a quarter of a second at the engine rate

using tk::qel::host::RoomJsonText;

using Files = std::map<std::string, std::string>; // path in the room folder -> bytes

std::string bytesOf(const juce::File& file) {
    juce::MemoryBlock block;
    if (!file.existsAsFile() || (file.getSize() > 0 && !file.loadFileAsData(block)))
        return "<unreadable>";
    return std::string(static_cast<const char*>(block.getData()), block.getSize());
}

Files filesIn(const juce::File& folder) {
    Files files;
    for (const auto& file :
         folder.findChildFiles(juce::File::findFiles, true, "*", juce::File::FollowSymlinks::no))
        files[file.getRelativePathFrom(folder).toStdString()] = bytesOf(file);
    return files;
}

std::string gestureRoom(const std::string& gestureMembers) {
    return "{\"name\": \"Bad\", \"gestures\": [{\"name\": \"g\", \"midiNote\": 60" +
           gestureMembers + "}]}";
}

struct Case {
    const char* name;
    // The room.json bytes; none for a room whose folder is missing.
    std::optional<std::string> roomJson;
    // Whether the instance opens the room.
    bool opens;
};

std::vector<Case> cases() {
    return {
        {"deep nesting", std::string(50000, '[') + std::string(50000, ']'), false},
        {"trailing minus", "[-", false},
        {"empty", "", false},
        {"array", "[1,2,3]", false},
        {"20-digit integers",
         "{\"size\": {\"width\": 1e4294967297}, \"gestures\": [{\"name\": \"g\", "
         "\"midiNote\": 18446744073709551626}]}",
         false},
        {"not UTF-8", "{\"name\": \"\xaf..\"}", false},
        {"missing folder", std::nullopt, false},
        {"wrong types",
         "{\"name\": 5, \"size\": [1], \"masterGain\": \"0\", \"gestures\": [{\"name\": \"g\", "
         "\"midiNote\": 60, \"gain\": \"0\", \"trajectory\": {}}, {\"name\": 1, \"midiNote\": "
         "61}]}",
         true},
        {"huge values",
         gestureRoom(", \"gain\": 1e30, \"low\": 400, \"high\": 1000, \"send\": 1e300, "
                     "\"trimStart\": -1e30, \"fadeIn\": 1e30"),
         true},
        {"plus 400 dB", gestureRoom(", \"gain\": 400"), true},
    };
}

// What the checks share: the store's folders, JUCE and the plug-in's
// description.
struct Suite {
    // The suite's folder with XDG_DATA_HOME and TMPDIR under it, removed last.
    tk::qel::test::TestFolders folders;
    std::unique_ptr<juce::ScopedJuceInitialiser_GUI> juce;
    juce::VST3PluginFormat format;
    juce::PluginDescription description;
    bool described = false;
};

class HostBadRoomFolders : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        suite_ = new Suite;
        suite_->juce = std::make_unique<juce::ScopedJuceInitialiser_GUI>();
        suite_->described = tk::qel::host::describeBuiltPlugin(suite_->format, suite_->description);
    }

    static void TearDownTestSuite() {
        suite_->juce.reset();
        delete suite_; // removes the suite's folder
        suite_ = nullptr;
    }

    void SetUp() override { ASSERT_TRUE(suite_->described) << "the VST3 was not found"; }

    static juce::File store() { return suite_->folders.root(); }

    std::unique_ptr<juce::AudioPluginInstance> loadInstance() {
        return tk::qel::host::createPreparedInstance(suite_->format, suite_->description, kHostRate,
                                                     kBlock);
    }

    // The instance's answer to the storage query, asked as any VST3 host
    // would ask for an interface.
    static unsigned faultsOf(juce::AudioPluginInstance& instance) {
        Steinberg::FUnknown* const component = tk::qel::host::vst3ComponentOf(instance);
        void* query = nullptr;
        if (component == nullptr ||
            component->queryInterface(IRoomStorageQuery::kInterfaceId, &query) !=
                Steinberg::kResultOk ||
            query == nullptr)
            return ~0u;
        return static_cast<IRoomStorageQuery*>(query)->getRoomStorageFaults();
    }

    // Plays every key with a gesture for a second; false when any sample is
    // not finite.
    static bool playsFinite(juce::AudioPluginInstance& instance) {
        juce::AudioBuffer<float> buffer(2, kBlock);
        for (int block = 0; block < static_cast<int>(kHostRate) / kBlock; ++block) {
            juce::MidiBuffer midi;
            if (block == 1)
                for (int key = 58; key <= 64; ++key)
                    midi.addEvent(juce::MidiMessage::noteOn(1, key, 1.0f), 17);
            buffer.clear();
            instance.processBlock(buffer, midi);
            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < kBlock; ++i)
                    if (!std::isfinite(buffer.getSample(c, i)))
                        return false;
        }
        return true;
    }

    static std::string stateOf(juce::AudioPluginInstance& instance) {
        const juce::MemoryBlock blob = tk::qel::host::componentStateOf(instance);
        return std::string(static_cast<const char*>(blob.getData()), blob.getSize());
    }

    static Suite* suite_;
};

Suite* HostBadRoomFolders::suite_ = nullptr;

TEST_F(HostBadRoomFolders, EachBadRoomIsSurvivedKeptOrRepairedAndTheAudioStaysFinite) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        const std::string uuid = tk::qel::core::generateUuid();
        const juce::File folder = store().getChildFile(uuid);
        if (c.roomJson) {
            ASSERT_TRUE(folder.getChildFile("samples").createDirectory());
            const juce::File roomJson = folder.getChildFile("room.json");
            // replaceWithData deletes the file for no data.
            ASSERT_TRUE(c.roomJson->empty()
                            ? roomJson.create().wasOk()
                            : roomJson.replaceWithData(c.roomJson->data(), c.roomJson->size()));
            ASSERT_TRUE(folder.getChildFile("samples")
                            .getChildFile("keep.wav")
                            .replaceWithText("not a sound, but the user's file"));
        }
        const Files before = filesIn(folder);

        auto instance = loadInstance();
        ASSERT_NE(instance, nullptr);
        tk::qel::host::restoreBlob(*instance, uuid);
        tk::qel::test::runMessages(100);
        EXPECT_TRUE(playsFinite(*instance));
        // Twice: the second request retries whatever the first could not do.
        EXPECT_EQ(stateOf(*instance).substr(0, uuid.size()), uuid);
        EXPECT_EQ(stateOf(*instance).substr(0, uuid.size()), uuid);
        EXPECT_EQ(faultsOf(*instance), c.opens ? 0u : unsigned{tk::qel::kRoomNotOpened});
        instance.reset();

        const Files after = filesIn(folder);
        if (!c.opens) {
            EXPECT_EQ(after, before) << "a room that is not opened is not touched";
            continue;
        }
        // Opened with repairs: the original room.json lies beside the new one,
        // byte for byte, and every other file is as it was.
        Files expected = before;
        expected["room.json.bak"] = before.at("room.json");
        Files actual = after;
        ASSERT_EQ(actual.count("room.json"), 1u);
        EXPECT_NE(actual["room.json"], before.at("room.json"));
        actual.erase("room.json");
        expected.erase("room.json");
        EXPECT_EQ(actual, expected);
    }
}

// A file under a gesture's render name that is mono, 8 kHz and ten frames
// long was played as the gesture's render.
TEST_F(HostBadRoomFolders, ARenderOfTheWrongShapeIsRenderedAgain) {
    const std::string uuid = tk::qel::core::generateUuid();
    const juce::File folder = store().getChildFile(uuid);
    for (const char* sub : {"samples", "dry", "binauralized"})
        ASSERT_TRUE(folder.getChildFile(sub).createDirectory());

    tk::qel::core::Room room(std::make_unique<RoomJsonText>());
    room.getNameValue().set("Render shape");
    const std::string sample = tk::qel::core::generateUuid() + ".wav";
    room.addSample({"tone.wav", 48000.0f, sample, 1});
    room.addGesture("Tone", 60);
    tk::qel::core::Gesture& gesture = room.getGesture(0);
    gesture.getSoundfileValue().set(sample);
    std::vector<float> tone(kDryFrames);
    for (int i = 0; i < kDryFrames; ++i)
        tone[static_cast<std::size_t>(i)] = 0.25f * std::sin(0.05f * static_cast<float>(i));
    const tk::qel::core::FileNameGenerator names;
    ASSERT_TRUE(tk::qel::host::writeFloatWav(folder.getChildFile("samples").getChildFile(sample),
                                             48000.0, {tone}));
    ASSERT_TRUE(
        tk::qel::host::writeFloatWav(folder.getChildFile("dry").getChildFile(
                                         names.makeDryFileName(sample, 60, 0.0f, 1.0f, 0.0f, 0.0f)),
                                     48000.0, {tone}));
    const juce::File render = folder.getChildFile("binauralized")
                                  .getChildFile(names.makeBinauralizedFileName(gesture, room));
    ASSERT_TRUE(tk::qel::host::writeFloatWav(render, 8000.0, {std::vector<float>(10, 0.5f)}));
    ASSERT_TRUE(folder.getChildFile("room.json").replaceWithText(room.toJson()));

    auto instance = loadInstance();
    ASSERT_NE(instance, nullptr);
    tk::qel::host::restoreBlob(*instance, uuid);
    juce::WavAudioFormat wav;
    const auto renderShape = [&]() -> std::pair<double, int> {
        std::unique_ptr<juce::AudioFormatReader> reader(
            wav.createReaderFor(render.createInputStream().release(), true));
        return reader == nullptr ? std::pair<double, int>{0.0, 0}
                                 : std::pair<double, int>{reader->sampleRate,
                                                          static_cast<int>(reader->numChannels)};
    };
    const auto began = std::chrono::steady_clock::now();
    while (renderShape() != std::pair<double, int>{48000.0, 2} &&
           std::chrono::steady_clock::now() - began < std::chrono::seconds(300))
        tk::qel::test::runMessages(50);
    EXPECT_EQ(renderShape(), (std::pair<double, int>{48000.0, 2}));
    tk::qel::test::runMessages(200);
    EXPECT_TRUE(playsFinite(*instance));
    EXPECT_EQ(faultsOf(*instance), 0u);
}

} // namespace
