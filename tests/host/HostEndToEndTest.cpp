// The plug-in from the outside, as a DAW sees it: this console host loads the
// built VST3 through JUCE's own VST3 hosting (no display), points
// XDG_DATA_HOME at a prepared room store, restores a room of two gestures
// through the state blob, waits for both renders to be stored, plays both
// keys by MIDI at 44.1 kHz and checks what comes out and what lies on disk;
// then a second instance restores the same room and must stay silent.
//
// The room is prepared with the core model and its own room.json writer, so
// the expected file names are computed by the same rules the plug-in uses.
#include <gtest/gtest.h>

#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "HostSupport.h"
#include "core/curves/Curves.h"
#include "core/curves/TrajectoryNode.h"
#include "core/model/gesture/Gesture.h"
#include "core/model/room/Room.h"
#include "core/model/sound/Sample.h"
#include "core/storage/FileNameGenerator.h"
#include "core/storage/Uuid.h"
#include "support/dsp/Signals.h"
#include "support/plugin/TestFolders.h"

namespace {

using tk::qel::host::componentStateOf;
using tk::qel::host::fileNamesIn;
using tk::qel::host::peak;
using tk::qel::host::restoreBlob;
using tk::qel::host::rms;
using tk::qel::host::RoomJsonText;
using tk::qel::host::writeFloatWav;

using tk::qel::core::TrajectoryNode;
using tk::qel::core::TrajectoryPoint;

constexpr double kHostRate = 44100.0;
constexpr int kBlock = 512;
constexpr int kSampleFrames = 48000; // one second at the engine rate
constexpr int kSweepKey = 60;
constexpr int kPadKey = 62;
// Frames of the host's timeline at which the notes start: inside blocks, not
// at their starts.
constexpr int kSweepFrame = 10 * kBlock + 137;
constexpr int kPadFrame = kSweepFrame + static_cast<int>(2.5 * kHostRate) + 211;
constexpr int kTotalFrames = kPadFrame + static_cast<int>(2.0 * kHostRate);
// Below -100 dBFS counts as silence.
constexpr float kSilence = 1e-5f;
// What a note may take to be heard after its frame on top of the reported
// latency: the propagation delay (at most about 2 m here) and the onset of the
// head-related responses.
constexpr int kOnsetAllowance = static_cast<int>(0.015 * kHostRate);

TrajectoryNode node(TrajectoryPoint position, TrajectoryPoint handleIn, TrajectoryPoint handleOut) {
    return TrajectoryNode{position, handleIn, handleOut, false, false};
}

std::vector<std::vector<float>> noise(int channels, unsigned seed) {
    return tk::dsp::test::seededNoiseChannels(static_cast<std::size_t>(channels), kSampleFrames,
                                              seed, 0.3f);
}

struct Output {
    std::vector<float> left;
    std::vector<float> right;
};

struct NoteEvent {
    int frame;
    juce::MidiMessage message;
};

// Runs the instance for `frames` host frames in blocks of kBlock with the
// notes at their frames.
Output play(juce::AudioPluginInstance& instance, const std::vector<NoteEvent>& notes, int frames) {
    Output out;
    juce::AudioBuffer<float> buffer(2, kBlock);
    for (int start = 0; start < frames; start += kBlock) {
        juce::MidiBuffer midi;
        for (const NoteEvent& note : notes)
            if (note.frame >= start && note.frame < start + kBlock)
                midi.addEvent(note.message, note.frame - start);
        buffer.clear();
        instance.processBlock(buffer, midi);
        out.left.insert(out.left.end(), buffer.getReadPointer(0),
                        buffer.getReadPointer(0) + kBlock);
        out.right.insert(out.right.end(), buffer.getReadPointer(1),
                         buffer.getReadPointer(1) + kBlock);
    }
    return out;
}

// Everything the tests share: the prepared store, the first instance with
// its room restored and renders stored, and what it played.
struct Session {
    // The per-test folder with XDG_DATA_HOME and TMPDIR under it, removed last.
    tk::qel::test::TestFolders folders;
    std::unique_ptr<juce::ScopedJuceInitialiser_GUI> juce;
    juce::File roomFolder;
    std::string roomUuid;
    std::string sweepSample;
    std::string padSample;
    std::set<std::string> dryNames;
    std::set<std::string> binauralizedNames;
    std::string staleRender = "00000000000000aa.wav";
    juce::VST3PluginFormat format;
    juce::PluginDescription description;
    std::unique_ptr<juce::AudioPluginInstance> first;
    bool rendersStored = false;
    double secondsToRender = 0.0;
    int latency = -1;
    Output output;
};

Session* session = nullptr;

std::unique_ptr<juce::AudioPluginInstance> loadInstance() {
    return tk::qel::host::createPreparedInstance(session->format, session->description, kHostRate,
                                                 kBlock);
}

void prepareRoomStore() {
    Session& s = *session;
    ASSERT_TRUE(s.folders.dataHome().isDirectory());
    s.roomUuid = tk::qel::core::generateUuid();
    s.roomFolder = s.folders.root().getChildFile(s.roomUuid);
    for (const char* sub : {"samples", "dry", "binauralized"})
        ASSERT_TRUE(s.roomFolder.getChildFile(sub).createDirectory());

    tk::qel::core::Room room(std::make_unique<RoomJsonText>());
    room.getNameValue().set("Host test room");
    room.getWidthValue().set(8.0f);
    room.getHeightValue().set(4.0f);
    room.getDepthValue().set(8.0f);
    room.getRT60Value().set(0.1f);

    s.sweepSample = tk::qel::core::generateUuid() + ".wav";
    s.padSample = tk::qel::core::generateUuid() + ".wav";
    room.addSample({"sweep.wav", 48000.0f, s.sweepSample, 1});
    room.addSample({"pad.wav", 48000.0f, s.padSample, 2});
    const auto sweepSound = noise(1, 7);
    const auto padSound = noise(2, 11);
    ASSERT_TRUE(writeFloatWav(s.roomFolder.getChildFile("samples").getChildFile(s.sweepSample),
                              48000.0, sweepSound));
    ASSERT_TRUE(writeFloatWav(s.roomFolder.getChildFile("samples").getChildFile(s.padSample),
                              48000.0, padSound));

    // The sweep runs straight from the listener's front left to the front
    // right, 2.4 m to either side and 0.4 m ahead; the pad stands 0.8 m ahead.
    room.addGesture("Sweep", kSweepKey);
    room.addGesture("Pad", kPadKey);
    tk::qel::core::Gesture& sweep = room.getGesture(0);
    tk::qel::core::Gesture& pad = room.getGesture(1);
    sweep.getSoundfileValue().set(s.sweepSample);
    sweep.getTrajectoryValue().set(
        {node({-0.6f, 0.0f, -0.1f}, {-0.6f, 0.0f, -0.1f}, {-0.2f, 0.0f, -0.1f}),
         node({0.6f, 0.0f, -0.1f}, {0.2f, 0.0f, -0.1f}, {0.6f, 0.0f, -0.1f})});
    pad.getSoundfileValue().set(s.padSample);
    pad.getTrajectoryValue().set(
        {node({0.0f, 0.0f, -0.2f}, {0.0f, 0.0f, -0.2f}, {0.0f, 0.0f, -0.2f})});
    for (tk::qel::core::Gesture* gesture : {&sweep, &pad})
        gesture->getMixer().getSendValue().set(-20.0f);

    const tk::qel::core::FileNameGenerator names;
    const std::vector<
        std::pair<const tk::qel::core::Gesture*, const std::vector<std::vector<float>>*>>
        dry{{&sweep, &sweepSound}, {&pad, &padSound}};
    for (const auto& [gesture, sound] : dry) {
        const std::string dryName =
            names.makeDryFileName(gesture->getSoundfileValue().get(), gesture->getKeyValue().get(),
                                  0.0f, 1.0f, 0.0f, 0.0f);
        ASSERT_TRUE(
            writeFloatWav(s.roomFolder.getChildFile("dry").getChildFile(dryName), 48000.0, *sound));
        s.dryNames.insert(dryName);
        s.binauralizedNames.insert(names.makeBinauralizedFileName(*gesture, room));
    }
    ASSERT_EQ(s.binauralizedNames.size(), 2u);
    // A render no gesture needs any more.
    ASSERT_TRUE(writeFloatWav(s.roomFolder.getChildFile("binauralized").getChildFile(s.staleRender),
                              48000.0, padSound));
    ASSERT_TRUE(s.roomFolder.getChildFile("room.json").replaceWithText(room.toJson()));
}

void loadPluginDescription() {
    ASSERT_TRUE(tk::qel::host::describeBuiltPlugin(session->format, session->description));
}

class HostEndToEnd : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        session = new Session;
        session->juce = std::make_unique<juce::ScopedJuceInitialiser_GUI>();
        prepareRoomStore();
        loadPluginDescription();
        Session& s = *session;
        s.first = loadInstance();
        if (s.first == nullptr)
            return;

        restoreBlob(*s.first, s.roomUuid);
        const auto began = std::chrono::steady_clock::now();
        const juce::File renders = s.roomFolder.getChildFile("binauralized");
        while (std::chrono::steady_clock::now() - began < std::chrono::seconds(300)) {
            juce::MessageManager::getInstance()->runDispatchLoopUntil(50);
            if (fileNamesIn(renders) == s.binauralizedNames) {
                s.rendersStored = true;
                break;
            }
        }
        s.secondsToRender =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        // The clips reach the players on the plug-in's next ticks: one block
        // rendered offline waits until the instance has settled.
        s.first->setNonRealtime(true);
        play(*s.first, {}, kBlock);
        s.first->setNonRealtime(false);
        s.latency = tk::qel::host::settledLatency(*s.first);

        const std::vector<NoteEvent> notes{
            {kSweepFrame, juce::MidiMessage::noteOn(1, kSweepKey, 0.8f)},
            {kSweepFrame + static_cast<int>(1.5 * kHostRate),
             juce::MidiMessage::noteOff(1, kSweepKey)},
            {kPadFrame, juce::MidiMessage::noteOn(5, kPadKey, 0.3f)},
            {kPadFrame + static_cast<int>(1.5 * kHostRate),
             juce::MidiMessage::noteOn(5, kPadKey, 0.0f)},
        };
        s.output = play(*s.first, notes, kTotalFrames);
    }

    static void TearDownTestSuite() {
        if (session == nullptr)
            return;
        session->first.reset();
        session->juce.reset();
        delete session; // removes the test's folder
        session = nullptr;
    }

    void SetUp() override {
        ASSERT_NE(session->first, nullptr) << "the VST3 did not load";
        ASSERT_TRUE(session->rendersStored)
            << "renders not stored after " << session->secondsToRender << " s";
    }
};

TEST_F(HostEndToEnd, TheInstanceReportsItsConversionLatencyAt44100Hz) {
    EXPECT_GT(session->latency, 0);
    EXPECT_LT(session->latency, static_cast<int>(0.05 * kHostRate));
    RecordProperty("latencyFrames", session->latency);
    RecordProperty("secondsToRender", std::to_string(session->secondsToRender));
}

TEST_F(HostEndToEnd, TheRoomsFilesAreThoseItsGesturesNameAndTheStaleRenderIsGone) {
    const Session& s = *session;
    EXPECT_EQ(fileNamesIn(s.roomFolder.getChildFile("binauralized")), s.binauralizedNames);
    EXPECT_EQ(fileNamesIn(s.roomFolder.getChildFile("dry")), s.dryNames);
    EXPECT_EQ(fileNamesIn(s.roomFolder.getChildFile("samples")),
              (std::set<std::string>{s.sweepSample, s.padSample}));

    juce::WavAudioFormat wav;
    for (const std::string& name : s.binauralizedNames) {
        SCOPED_TRACE(name);
        std::unique_ptr<juce::AudioFormatReader> reader(
            wav.createReaderFor(s.roomFolder.getChildFile("binauralized")
                                    .getChildFile(name)
                                    .createInputStream()
                                    .release(),
                                true));
        ASSERT_NE(reader, nullptr);
        EXPECT_EQ(reader->sampleRate, 48000.0);
        EXPECT_EQ(reader->numChannels, 2u);
        EXPECT_TRUE(reader->usesFloatingPointData);
        EXPECT_GE(reader->lengthInSamples, kSampleFrames);
    }
}

// A host asks for state on its own autosave: with nothing changed since the
// room was last written, the call answers without writing room.json again.
TEST_F(HostEndToEnd, TheStateNamesTheRoomAndLeavesAnUnchangedRoomJsonAlone) {
    const Session& s = *session;
    const juce::File roomJson = s.roomFolder.getChildFile("room.json");
    ASSERT_TRUE(roomJson.setLastModificationTime(juce::Time(2001, 0, 1, 0, 0)));

    const juce::MemoryBlock component = componentStateOf(*s.first);

    // The component state is the identifier, followed by the wrapper's own
    // trailer.
    ASSERT_GE(component.getSize(), s.roomUuid.size());
    EXPECT_EQ(std::string(static_cast<const char*>(component.getData()), s.roomUuid.size()),
              s.roomUuid);
    EXPECT_EQ(roomJson.getLastModificationTime().getYear(), 2001);
    const juce::var json = juce::JSON::parse(roomJson);
    EXPECT_EQ(json["name"].toString(), juce::String("Host test room"));
    ASSERT_TRUE(json["gestures"].isArray());
    EXPECT_EQ(json["gestures"].size(), 2);
}

TEST_F(HostEndToEnd, EachKeyIsSilentBeforeItsNoteAndSoundsFromItsFrameWithinTheLatency) {
    const Output& out = session->output;
    const int latency = session->latency;
    struct Note {
        const char* name;
        int frame;
        int quietFrom; // where the previous sound has died away
    };
    for (const Note note :
         {Note{"sweep", kSweepFrame, 0},
          Note{"pad", kPadFrame, kPadFrame - static_cast<int>(0.5 * kHostRate)}}) {
        SCOPED_TRACE(note.name);
        for (const auto* channel : {&out.left, &out.right}) {
            EXPECT_LT(peak(*channel, note.quietFrom, note.frame), kSilence);
            EXPECT_GT(peak(*channel, note.frame, note.frame + latency + kOnsetAllowance), 0.01f);
        }
        // Nothing but the conversion filter's lead-in before the latency.
        const float early = std::max(peak(out.left, note.frame, note.frame + latency / 2),
                                     peak(out.right, note.frame, note.frame + latency / 2));
        const float full =
            std::max(peak(out.left, note.frame, note.frame + static_cast<int>(kHostRate)),
                     peak(out.right, note.frame, note.frame + static_cast<int>(kHostRate)));
        EXPECT_LT(early, 0.1f * full);
    }
}

TEST_F(HostEndToEnd, TheSweepIsLouderOnTheLeftEarlyAndOnTheRightLate) {
    const Output& out = session->output;
    const int start = kSweepFrame + session->latency;
    const int quarter = static_cast<int>(kHostRate / 4.0);
    const double earlyLeft = rms(out.left, start, start + quarter);
    const double earlyRight = rms(out.right, start, start + quarter);
    const double lateLeft = rms(out.left, start + 3 * quarter, start + 4 * quarter);
    const double lateRight = rms(out.right, start + 3 * quarter, start + 4 * quarter);
    EXPECT_GT(earlyLeft, 2.0 * earlyRight);
    EXPECT_GT(lateRight, 2.0 * lateLeft);
    // The pad, straight ahead, reaches both ears alike.
    const int padStart = kPadFrame + session->latency;
    const double padLeft = rms(out.left, padStart, padStart + 4 * quarter);
    const double padRight = rms(out.right, padStart, padStart + 4 * quarter);
    EXPECT_GT(padLeft, 0.0);
    EXPECT_LT(std::abs(20.0 * std::log10(padLeft / padRight)), 3.0);
}

TEST_F(HostEndToEnd, ASecondInstanceOnTheSameRoomStaysSilentAndChangesNoFile) {
    const Session& s = *session;
    const juce::File renders = s.roomFolder.getChildFile("binauralized");
    ASSERT_TRUE(writeFloatWav(renders.getChildFile(s.staleRender), 48000.0, noise(2, 3)));
    const juce::File roomJson = s.roomFolder.getChildFile("room.json");
    ASSERT_TRUE(roomJson.setLastModificationTime(juce::Time(2001, 0, 1, 0, 0)));

    auto second = loadInstance();
    ASSERT_NE(second, nullptr);
    restoreBlob(*second, s.roomUuid);
    // The state call waits for the restore on the plug-in's message thread.
    const juce::MemoryBlock component = componentStateOf(*second);
    ASSERT_GE(component.getSize(), s.roomUuid.size());
    EXPECT_EQ(std::string(static_cast<const char*>(component.getData()), s.roomUuid.size()),
              s.roomUuid);
    juce::MessageManager::getInstance()->runDispatchLoopUntil(300);

    const std::vector<NoteEvent> notes{{100, juce::MidiMessage::noteOn(1, kSweepKey, 1.0f)},
                                       {300, juce::MidiMessage::noteOn(1, kPadKey, 1.0f)}};
    const Output muted = play(*second, notes, static_cast<int>(1.5 * kHostRate));
    EXPECT_EQ(peak(muted.left, 0, static_cast<int>(muted.left.size())), 0.0f);
    EXPECT_EQ(peak(muted.right, 0, static_cast<int>(muted.right.size())), 0.0f);

    // The first instance still plays.
    const Output playing = play(*s.first, notes, static_cast<int>(0.5 * kHostRate));
    EXPECT_GT(peak(playing.left, 0, static_cast<int>(playing.left.size())), 0.01f);

    second.reset();
    EXPECT_TRUE(renders.getChildFile(s.staleRender).existsAsFile());
    EXPECT_EQ(roomJson.getLastModificationTime().getYear(), 2001);
}

} // namespace
