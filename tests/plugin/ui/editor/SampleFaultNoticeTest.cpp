// A room whose stored sample cannot be read, opened through a session
// restore with the editor open: the gesture plays from its dry file with its
// trim, and the notice and the status line name the gesture and the cause,
// once per room in a process; when the dry file cannot be read either, they
// say the gesture is silent.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/model/gesture/Gesture.h"
#include "plugin/PluginProcessor.h"
#include "plugin/ui/editor/PluginEditor.h"
#include "support/Patience.h"
#include "support/plugin/EditorWindow.h"
#include "support/plugin/HostileSoundFiles.h"
#include "support/plugin/MessageLoop.h"
#include "support/plugin/ProcessorWithRoom.h"
#include "support/plugin/TestFolders.h"

namespace tk::qel {
namespace {

namespace hostile = test::hostile;

// A WAV whose first chunk after the header claims more than the file holds.
std::string damagedWav() {
    return {"RIFF\x10\0\0\0WAVEjunkjunkjunk", 24};
}

constexpr float kTrimStart = 0.25f;

// The prepared room with its gesture trimmed to start at kTrimStart, its dry
// file named and cut accordingly, as a trim commit leaves it.
struct TrimmedRoom {
    explicit TrimmedRoom(const juce::File& store)
        : prepared(store, 1) {
        core::Gesture& gesture = prepared.room.getGesture(0);
        const std::string sample = gesture.getSoundfileValue().get();
        const auto oldDry = dry(prepared.names.makeDryFileName(sample, 60, 0.0f, 1.0f, 0.0f, 0.0f));
        gesture.getSegment().getTrimStartValue().set(kTrimStart);
        dryFile = dry(prepared.names.makeDryFileName(sample, 60, kTrimStart, 1.0f, 0.0f, 0.0f));
        ok = prepared.ok && oldDry.moveFileTo(dryFile) &&
             prepared.folder.getChildFile("room.json").replaceWithText(prepared.room.toJson());
        sampleFile = prepared.folder.getChildFile("samples").getChildFile(juce::String(sample));
    }

    juce::File dry(const std::string& name) const {
        return prepared.folder.getChildFile("dry").getChildFile(juce::String(name));
    }

    test::PreparedRoom prepared;
    juce::File dryFile;
    juce::File sampleFile;
    bool ok = false;
};

// The room restored into a new processor with its editor open, its reads
// over. [message thread]
struct OpenedRoom {
    explicit OpenedRoom(const std::string& uuid) {
        processor.setStateInformation(uuid.data(), static_cast<int>(uuid.size()));
        editor = test::openEditor(processor);
        settled =
            processor.room.getNumGesture() == 1 &&
            test::runUntil([this] { return !processor.loadStates.get(&gesture()).has_value(); },
                           test::kBackgroundPatience);
        test::runMessages();
    }
    ~OpenedRoom() { editor.reset(); }

    core::Gesture& gesture() { return processor.room.getGesture(0); }
    std::string status() const { return editor->header().statusLabel().getText().toStdString(); }
    bool noticeShows(const char* title) const {
        return editor->confirmation().isVisible() &&
               editor->confirmation().titleLabel().getText() == title;
    }

    PluginProcessor processor;
    std::unique_ptr<PluginEditor> editor;
    bool settled = false;
};

struct UnreadableSample {
    const char* what;
    std::string sampleBytes; // none: the sample is missing
    bool missing;
    std::string cause;
};

// Opening a room whose sample had become unreadable said nothing: the
// gesture's sound was silently gone from its trim overlay, and a lost dry
// file could not be made again.
TEST(SampleFaultNotice,
     AnUnreadableSampleIsToldOnceByGestureAndCauseAndItsGesturePlaysFromItsDryFile) {
    const std::vector<UnreadableSample> cases{
        {"damaged", damagedWav(), false, "it is damaged or not the sound file its name says"},
        {"longer than the limit", hostile::longQuietWav(620), false,
         "it is longer than 10 minutes"},
        {"at a rate above the highest",
         hostile::wavHeaderAt(384000, 400) + std::string(400, '\x80'), false,
         "its sample rate is higher than 192 kHz"},
        {"missing", {}, true, "it is not a file that can be read"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const test::TestFolders folders;
        TrimmedRoom room(folders.root());
        ASSERT_TRUE(room.ok);
        ASSERT_TRUE(c.missing ? room.sampleFile.deleteFile()
                              : room.sampleFile.replaceWithData(c.sampleBytes.data(),
                                                                c.sampleBytes.size()));
        const std::string roomJson =
            room.prepared.folder.getChildFile("room.json").loadFileAsString().toStdString();
        {
            OpenedRoom opened(room.prepared.uuid);
            ASSERT_TRUE(opened.settled);
            ASSERT_NE(opened.gesture().getAudioCache(), nullptr) << "plays from its dry file";
            EXPECT_EQ(opened.gesture().getSegment().getTrimStartValue().get(), kTrimStart);
            const std::string told =
                "The sample of gesture \"Tone\" (C4) could not be read: " + c.cause +
                ". It plays from its dry file, with its trim.";
            EXPECT_EQ(opened.processor.appState.getSampleFaultValue().get(), told);
            EXPECT_TRUE(opened.noticeShows("SAMPLE NOT READ"));
            EXPECT_EQ(opened.editor->confirmation().messageLabel().getText().toStdString(), told);
            EXPECT_EQ(opened.status(), told);
        }
        EXPECT_TRUE(room.dryFile.existsAsFile());
        EXPECT_EQ(room.prepared.folder.getChildFile("room.json").loadFileAsString().toStdString(),
                  roomJson)
            << "the trim and the sample's name stay in room.json";

        // The same room opened again in this process is not told again.
        OpenedRoom again(room.prepared.uuid);
        ASSERT_TRUE(again.settled);
        EXPECT_NE(again.gesture().getAudioCache(), nullptr);
        EXPECT_EQ(again.processor.appState.getSampleFaultValue().get(), "");
        EXPECT_FALSE(again.noticeShows("SAMPLE NOT READ"));
    }
}

TEST(SampleFaultNotice, ASampleAndDryFileThatBothCannotBeReadAreToldAsASilentGesture) {
    const test::TestFolders folders;
    TrimmedRoom room(folders.root());
    ASSERT_TRUE(room.ok);
    const std::string damaged = damagedWav();
    ASSERT_TRUE(room.sampleFile.replaceWithData(damaged.data(), damaged.size()));
    ASSERT_TRUE(room.dryFile.replaceWithData(damaged.data(), damaged.size()));
    OpenedRoom opened(room.prepared.uuid);
    ASSERT_TRUE(opened.settled);
    EXPECT_EQ(opened.gesture().getAudioCache(), nullptr);
    const std::string told =
        "Neither the sample nor the dry file of gesture \"Tone\" (C4) could be read (the sample: "
        "it is damaged or not the sound file its name says): it is silent.";
    EXPECT_EQ(opened.processor.appState.getSampleFaultValue().get(), told);
    EXPECT_TRUE(opened.noticeShows("SAMPLE NOT READ"));
    EXPECT_EQ(opened.status(), told);
}

// The files common tools write that the reader once refused are samples
// like any other: nothing is told of them.
TEST(SampleFaultNotice, SamplesWithMetadataTheReaderSkipsAreReadAndNothingIsTold) {
    const std::vector<std::pair<const char*, std::string>> samples{
        {"long comment", hostile::wavWithLongComment()},
        {"cue points", hostile::wavWithCuePoints()},
        {"channel mask bit 31", hostile::wavChannelMaskBit31()},
    };
    for (const auto& [what, bytes] : samples) {
        SCOPED_TRACE(what);
        const test::TestFolders folders;
        TrimmedRoom room(folders.root());
        ASSERT_TRUE(room.ok);
        ASSERT_TRUE(room.sampleFile.replaceWithData(bytes.data(), bytes.size()));
        OpenedRoom opened(room.prepared.uuid);
        ASSERT_TRUE(opened.settled);
        EXPECT_NE(opened.gesture().getAudioCache(), nullptr);
        EXPECT_EQ(opened.processor.appState.getSampleFaultValue().get(), "");
        EXPECT_FALSE(opened.noticeShows("SAMPLE NOT READ"));
    }
}

} // namespace
} // namespace tk::qel
