/*
 * Drives a PluginProcessor as a host does, through preparation, blocks of audio with MIDI, bypass
 * and state blobs, and checks what comes out of each. The fixture prepares one processor at 48
 * kHz, and its helpers run single blocks, write room folders and pass state in and out. Results
 * are read from the audio buffer, the key's player, the shared app state and the room.json files
 * on disk. Where the processor finishes work on the message thread, a test must run the message
 * loop itself before it looks at the result, and some tests hold the loop back on purpose to see
 * the state in between.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "audio/AudioCommand.h"
#include "audio/HostTail.h"
#include "core/model/gesture/Gesture.h"
#include "core/model/sound/AudioClip.h"
#include "plugin/PluginProcessor.h"
#include "support/HostSettings.h"
#include "support/TestSeed.h"
#include "support/core/Clips.h"
#include "support/dsp/Signals.h"
#include "support/plugin/MessageLoop.h"
#include "support/plugin/TestFolders.h"

namespace tk::qel {
namespace {

// Both are in canonical lower case and contain letters, so changing roomA to upper case gives a
// different string for the restore test to refuse.
constexpr const char* roomA = "3f2504e0-4f89-41d3-9a0c-0305e82c3301";
constexpr const char* roomB = "6ba7b810-9dad-41d1-80b4-00c04fd430c8";
// Twice the 256 frames of latency at 48 kHz, so a note at frame 0 is already heard in the second
// half of its own block.
constexpr int kBlock = 512;

struct JuceScope {
    juce::ScopedJuceInitialiser_GUI gui;
};

// Loudest absolute sample in the half-open range from `from` to `to`. The range is clipped to the
// buffer, and an empty one gives 0, so a silence check must cover at least one frame to mean
// anything.
float peak(const juce::AudioBuffer<float>& buffer, int channel, int from, int to) {
    float result = 0.0f;
    for (int i = std::max(from, 0); i < std::min(to, buffer.getNumSamples()); ++i)
        result = std::max(result, std::abs(buffer.getSample(channel, i)));
    return result;
}

class PluginProcessorTest : public ::testing::Test {
protected:
    // The members are initialised before this body runs, so the processor exists here. Tests that
    // need another rate or block size simply prepare it again.
    PluginProcessorTest() { processor->prepareToPlay(48000.0, kBlock); }

    // Gives key 60 a gesture whose binaural clip is a constant 0.5 on both
    // ears, one second long; its player receives it with the next block.
    void addSoundingGesture(PluginProcessor& target, int key = 60) {
        target.room.addGesture("Tone", key);
        // The new gesture is the last in the list, so this also works when the room already has
        // gestures.
        target.room.getGesture(target.room.getNumGesture() - 1)
            .setBinauralCache(test::sharedConstantClip(2, 48000, 0.5f));
    }

    juce::AudioBuffer<float> process(juce::MidiBuffer midi, int channels = 2, int frames = kBlock) {
        return process(*processor, std::move(midi), channels, frames);
    }

    // Runs one block through the target and returns what the host would get. The buffer starts
    // full of 7.0, so samples the processor leaves untouched fail a silence check instead of
    // passing for zeros. The MIDI is taken by value because processBlock wants a buffer it may
    // change, which lets callers reuse a constant one.
    static juce::AudioBuffer<float> process(PluginProcessor& target, juce::MidiBuffer midi,
                                            int channels = 2, int frames = kBlock) {
        juce::AudioBuffer<float> buffer(channels, frames);
        for (int c = 0; c < channels; ++c)
            juce::FloatVectorOperations::fill(buffer.getWritePointer(c), 7.0f, frames);
        target.processBlock(buffer, midi);
        return buffer;
    }

    // Takes raw bytes and an unchecked position, so that tests can send messages that are cut
    // short or lie outside the block.
    static juce::MidiBuffer event(std::vector<std::uint8_t> bytes, int position) {
        juce::MidiBuffer midi;
        midi.addEvent(bytes.data(), static_cast<int>(bytes.size()), position);
        return midi;
    }

    // A room folder under the test's XDG_DATA_HOME holding a room.json with
    // only a name.
    void writeRoom(const std::string& uuid, const std::string& name) const {
        // The folder's name is the room's identifier, which is what a state blob refers to. A
        // failed ASSERT here leaves only this helper, and the calling test goes on.
        const juce::File folder = folders.root().getChildFile(uuid);
        ASSERT_TRUE(folder.createDirectory());
        ASSERT_TRUE(
            folder.getChildFile("room.json")
                .replaceWithText("{\"name\": \"" + juce::String(name) + "\", \"gestures\": []}"));
    }

    juce::String storedName(const std::string& uuid) const {
        const juce::File file = folders.root().getChildFile(uuid).getChildFile("room.json");
        return file.existsAsFile() ? juce::JSON::parse(file.loadFileAsString())["name"].toString()
                                   : "<none>";
    }

    // Passes the string's full size without a terminator, so zero bytes inside the blob reach the
    // processor too.
    static void restore(PluginProcessor& target, const std::string& blob) {
        target.setStateInformation(blob.data(), static_cast<int>(blob.size()));
    }

    static std::string saved(PluginProcessor& target) {
        juce::MemoryBlock block;
        target.getStateInformation(block);
        return block.toString().toStdString();
    }

    // Members are built in this order and destroyed in reverse: JUCE and the test's folders are
    // there before the processor is constructed and outlive its destruction.
    JuceScope scope;
    test::TestFolders folders;
    std::unique_ptr<PluginProcessor> processor = std::make_unique<PluginProcessor>();
};

TEST_F(PluginProcessorTest, IsAnInstrumentWithOneStereoOutputNoInputAndAnEditor) {
    EXPECT_EQ(processor->getName(), juce::String("QEL"));
    EXPECT_EQ(processor->getBusCount(true), 0);
    ASSERT_EQ(processor->getBusCount(false), 1);
    EXPECT_EQ(processor->getBus(false, 0)->getName(), juce::String("Output"));
    EXPECT_EQ(processor->getBus(false, 0)->getDefaultLayout(), juce::AudioChannelSet::stereo());
    EXPECT_TRUE(processor->getBus(false, 0)->isEnabledByDefault());
    EXPECT_TRUE(processor->acceptsMidi());
    EXPECT_FALSE(processor->producesMidi());
    EXPECT_FALSE(processor->isMidiEffect());
    // Zero because the room has no gestures yet; the tail test below covers the other values.
    EXPECT_EQ(processor->getTailLengthSeconds(), 0.0);
    EXPECT_TRUE(processor->getParameters().isEmpty());
    EXPECT_EQ(processor->getNumPrograms(), 1);
    EXPECT_EQ(processor->getCurrentProgram(), 0);
    EXPECT_EQ(processor->getProgramName(0), juce::String("Default"));
    // The editor itself is tested with the views.
    EXPECT_TRUE(processor->hasEditor());
}

TEST_F(PluginProcessorTest, AfterConstructionTheEngineHoldsTheDefaultRoomMasterGainAndAnUnmute) {
    using Type = audio::AudioCommand::Type;
    // A processor of its own, never prepared and given no block, so the commands its constructor
    // queued are still there for the test to pop.
    PluginProcessor fresh;
    std::vector<Type> types;
    std::vector<float> values;
    audio::AudioCommand command;
    while (fresh.mixer.getEngine().getCommandQueue().tryPop(command)) {
        types.push_back(command.type);
        values.push_back(command.value);
    }
    EXPECT_EQ(types, (std::vector{Type::RoomWidth, Type::RoomHeight, Type::RoomDepth,
                                  Type::Absorption, Type::HFDamping, Type::Scattering,
                                  Type::DecayTime, Type::MasterGain, Type::Mute}));
    // Stops the test before the fixed indexes below could read past the end of a shorter list.
    ASSERT_EQ(values.size(), 9u);
    // Values stand at the index of their command in the list above: 0 is the room's width, 6 its
    // decay time, 7 the master gain and 8 the mute, where 0 means not muted.
    EXPECT_EQ(values[0], fresh.room.getWidthValue().get());
    EXPECT_EQ(values[6], fresh.room.getRT60Value().get());
    EXPECT_FLOAT_EQ(values[7], 1.0f);
    EXPECT_EQ(values[8], 0.0f);
}

TEST_F(PluginProcessorTest, AcceptsOnlyAStereoMainOutput) {
    juce::AudioProcessor::BusesLayout stereo;
    stereo.outputBuses.add(juce::AudioChannelSet::stereo());
    juce::AudioProcessor::BusesLayout stereoWithInput = stereo;
    stereoWithInput.inputBuses.add(juce::AudioChannelSet::mono());
    juce::AudioProcessor::BusesLayout mono;
    mono.outputBuses.add(juce::AudioChannelSet::mono());
    // A layout without any bus has no main output, so it is refused just as mono is.
    const juce::AudioProcessor::BusesLayout none;
    EXPECT_TRUE(processor->isBusesLayoutSupported(stereo));
    EXPECT_TRUE(processor->isBusesLayoutSupported(stereoWithInput));
    EXPECT_FALSE(processor->isBusesLayoutSupported(mono));
    EXPECT_FALSE(processor->isBusesLayoutSupported(none));
}

TEST_F(PluginProcessorTest, WithoutANoteTheOutputIsSilenceWhateverTheBufferHeld) {
    addSoundingGesture(*processor);
    const auto out = process({});
    EXPECT_EQ(peak(out, 0, 0, kBlock), 0.0f);
    EXPECT_EQ(peak(out, 1, 0, kBlock), 0.0f);
}

// The same processor under every host setting.
class PluginProcessorHostTest : public PluginProcessorTest,
                                public testing::WithParamInterface<test::HostSetting> {};

// Before the note every block comes out silent whatever the host's buffer held
// (blocks of no frames included); the note sounds no earlier than its frame and
// no later than the reported latency allows.
TEST_P(PluginProcessorHostTest, SilentBeforeANoteAndSoundingFromItsFrameWithinTheLatency) {
    const test::HostSetting setting = GetParam();
    // Replaces the fixture's preparation. The latency depends on the rate, so it is read only
    // after this.
    processor->prepareToPlay(setting.rate, static_cast<int>(test::maxBlockOf(setting)));
    addSoundingGesture(*processor);
    const int latency = processor->getLatencySamples();
    // What the rate conversion's onset may add to the reported latency.
    const int allowance = static_cast<int>(0.005 * setting.rate);
    // A tenth of a second in, plus 3 frames to move the note off round positions. At 48 kHz that
    // is frame 4803, which with blocks of 512 falls 195 frames into the tenth block.
    const int noteFrame = static_cast<int>(0.1 * setting.rate) + 3;
    test::HostBlockSizes sizes(setting, test::testSeed(29));
    std::vector<float> left;
    int frame = 0;
    // Runs 256 frames past the latest onset allowed, so a late note is found and reported as late
    // rather than as missing. At 48 kHz with a latency of 256 the limit is 4803 + 256 + 240 + 256
    // = 5555 frames.
    while (frame < noteFrame + latency + allowance + 256) {
        const int frames = static_cast<int>(sizes.next());
        juce::MidiBuffer midi;
        // The range is half-open, so the note goes into exactly one block: a note on a boundary
        // belongs to the later block, and a block of no frames never takes it.
        if (noteFrame >= frame && noteFrame < frame + frames)
            midi = event({0x90, 60, 100}, noteFrame - frame);
        const auto out = process(std::move(midi), 2, frames);
        left.insert(left.end(), out.getReadPointer(0), out.getReadPointer(0) + frames);
        frame += frames;
    }
    // The comparison with zero is exact. Any sound or leftover before the note, however faint,
    // becomes the onset and fails the lower bound below.
    const auto first = std::find_if(left.begin(), left.end(), [](float s) { return s != 0.0f; });
    ASSERT_NE(first, left.end()) << "the note never sounded";
    const int onset = static_cast<int>(first - left.begin());
    EXPECT_GE(onset, noteFrame);
    EXPECT_LE(onset, noteFrame + latency + allowance) << "latency " << latency;
}

INSTANTIATE_TEST_SUITE_P(AllHosts, PluginProcessorHostTest,
                         testing::ValuesIn(test::allHostSettings()),
                         [](const testing::TestParamInfo<test::HostSetting>& param) {
                             // GoogleTest builds test names from this, so it has to be unique for
                             // each setting and made of letters, digits and underscores.
                             return test::nameOf(param.param);
                         });

TEST_F(PluginProcessorTest,
       NoteMessagesStartAndStopTheKeysPlayerOnEveryChannelAndOthersAreIgnored) {
    addSoundingGesture(*processor);
    auto& player = processor->mixer.playerForKey(60);
    // Each message is sent twice, to a silent player and to a sounding one. The flags say whether
    // it starts the first and whether it stops the second; a message that is ignored has both
    // false.
    struct Case {
        std::string name;
        std::vector<std::uint8_t> bytes;
        bool startsFromSilence;
        bool stopsASoundingPlayer;
    };
    std::vector<Case> cases;
    // The channel is the low half of the status byte, so 0x90 | 15 gives 0x9F for channel 16.
    // Velocity 1 is the lowest that still starts a note; velocity 0 makes a note on act as a note
    // off.
    for (std::uint8_t channel = 0; channel < 16; ++channel) {
        const auto n = std::to_string(channel + 1);
        cases.push_back({"note on, velocity 1, channel " + n,
                         {std::uint8_t(0x90 | channel), 60, 1},
                         true,
                         false});
        cases.push_back({"note on, velocity 0, channel " + n,
                         {std::uint8_t(0x90 | channel), 60, 0},
                         false,
                         true});
        cases.push_back({"note off, velocity 127, channel " + n,
                         {std::uint8_t(0x80 | channel), 60, 127},
                         false,
                         true});
    }
    // Where the message allows it, the first data byte is 60 as well, so code that looked at the
    // key without checking the kind of message would be caught.
    cases.push_back({"controller", {0xB0, 60, 127}, false, false});
    cases.push_back({"all notes off controller", {0xB0, 123, 0}, false, false});
    cases.push_back({"pitch bend", {0xE0, 0, 64}, false, false});
    cases.push_back({"polyphonic aftertouch", {0xA0, 60, 100}, false, false});
    cases.push_back({"channel aftertouch", {0xD0, 60}, false, false});
    cases.push_back({"program change", {0xC0, 60}, false, false});
    cases.push_back({"timing clock", {0xF8}, false, false});
    cases.push_back({"note on cut short", {0x90, 60}, false, false});
    // Key 61 has no gesture here; the case shows that key 60's player is left alone.
    cases.push_back({"note on for another key", {0x90, 61, 100}, false, false});

    const juce::MidiBuffer noteOn = event({0x90, 60, 100}, 0);
    const juce::MidiBuffer noteOff = event({0x80, 60, 0}, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // From silence.
        process(noteOff);
        // A second block after the note off lets the previous case's sound die away, delayed
        // frames included, so that it cannot be taken for this case's.
        process({});
        ASSERT_FALSE(player.isPlaying());
        auto out = process(event(c.bytes, 0));
        EXPECT_EQ(player.isPlaying(), c.startsFromSilence);
        EXPECT_EQ(peak(out, 0, 0, kBlock) > 0.1f, c.startsFromSilence);
        // While sounding.
        process(noteOn);
        ASSERT_TRUE(player.isPlaying());
        process(event(c.bytes, 0));
        // Sound is heard 256 frames late, so the effect of the message is judged one block after
        // it was sent.
        out = process({});
        EXPECT_EQ(player.isPlaying(), !c.stopsASoundingPlayer);
        // Only the last 16 frames count, because the start of the block may still carry delayed
        // sound from before a stop.
        EXPECT_EQ(peak(out, 0, kBlock - 16, kBlock) > 0.1f, !c.stopsASoundingPlayer);
    }
}

// Heard the reported latency (the chunk of look-ahead at 48 kHz) after its
// sample.
TEST_F(PluginProcessorTest, ANoteStartsAtItsSampleWithOffsetsOutsideTheBlockClampedToIt) {
    addSoundingGesture(*processor);
    const int latency = processor->getLatencySamples();
    ASSERT_EQ(latency, 256);
    struct Case {
        int position;
        int firstSoundingFrame;
    };
    // Positions past the end play at the last frame, 511, and negative ones at frame 0.
    for (const Case c : {Case{0, 0}, Case{100, 100}, Case{kBlock - 1, kBlock - 1},
                         Case{5000, kBlock - 1}, Case{-5, 0}}) {
        SCOPED_TRACE(c.position);
        process(event({0x80, 60, 0}, 0));
        process({});
        process({});
        auto out = process(event({0x90, 60, 100}, c.position));
        const auto next = process({});
        // Joins the two blocks into one of 1024 frames, keeping the first block's content. A note
        // at frame 511 is heard at 511 + 256 = 767, which lies in the second block.
        out.setSize(2, 2 * kBlock, true);
        for (int channel = 0; channel < 2; ++channel)
            out.copyFrom(channel, kBlock, next, channel, 0, kBlock);
        const int first = c.firstSoundingFrame + latency;
        EXPECT_EQ(peak(out, 0, 0, first), 0.0f);
        EXPECT_EQ(peak(out, 1, 0, first), 0.0f);
        // The clip is already at its full level on its first frame, so the checks pin the onset to
        // one sample: silence up to it, 0.5 on it.
        EXPECT_NEAR(out.getSample(0, first), 0.5f, 1e-3f);
        EXPECT_NEAR(out.getSample(1, first), 0.5f, 1e-3f);
    }
}

TEST_F(PluginProcessorTest,
       AHostBufferWithMoreThanSixteenChannelsIsClearedWholeAndFedInItsFirstSixteen) {
    addSoundingGesture(*processor);
    const auto out = process(event({0x90, 60, 100}, 0), 18);
    // Frame 300 is 44 frames past the latency, so the note is sounding by then.
    EXPECT_NEAR(out.getSample(0, 300), 0.5f, 1e-3f);
    EXPECT_NEAR(out.getSample(15, 300), 0.5f, 1e-3f);
    // Channels 16 and 17 count from zero, so they are the first two beyond the sixteen that are
    // fed. They went in holding 7.0 and must come back as zeros.
    EXPECT_EQ(peak(out, 16, 0, kBlock), 0.0f);
    EXPECT_EQ(peak(out, 17, 0, kBlock), 0.0f);
}

// A host's bypass silences the instrument, and what happens meanwhile still
// counts: a note released during the bypass is not heard again afterwards.
TEST_F(PluginProcessorTest, ABypassIsSilentAndANoteReleasedDuringItStaysReleased) {
    addSoundingGesture(*processor);
    auto out = process(event({0x90, 60, 100}, 0));
    ASSERT_GT(peak(out, 0, kBlock / 2, kBlock), 0.1f);

    // Silent once the switch's 5 ms fade (240 frames at 48 kHz) is over.
    juce::AudioBuffer<float> bypassed(2, kBlock);
    int from = 240;
    // The first bypassed block carries the note off and the fade, the second carries nothing and
    // must be silent from its first frame, hence `from` dropping to 0 after the first.
    for (juce::MidiBuffer midi : {event({0x80, 60, 0}, 10), juce::MidiBuffer()}) {
        juce::FloatVectorOperations::fill(bypassed.getWritePointer(0), 7.0f, kBlock);
        processor->processBlockBypassed(bypassed, midi);
        EXPECT_EQ(peak(bypassed, 0, from, kBlock), 0.0f);
        EXPECT_EQ(peak(bypassed, 1, from, kBlock), 0.0f);
        from = 0;
    }
    // The note off was acted on although the block that carried it was bypassed.
    EXPECT_FALSE(processor->mixer.playerForKey(60).isPlaying());
    out = process({});
    EXPECT_EQ(peak(out, 0, 0, kBlock), 0.0f) << "the released note came back";
}

// A bypass switched on or off while a note sounds fades the output rather
// than cutting it: the largest step from one sample to the next at either
// switch stays near the sound's own largest step, as at its onset.
TEST_F(PluginProcessorTest, ABypassSwitchedWhileANoteSoundsDoesNotClick) {
    processor->room.addGesture("Sine", 60);
    processor->room.getGesture(processor->room.getNumGesture() - 1)
        .setBinauralCache(test::sharedClipOf(
            std::vector<std::vector<float>>(2, dsp::test::sine(48000, 440.0, 48000.0, 0.5f))));
    // The last sample of each channel in the block before. It starts at zero, the silence before
    // the first block, and makes a jump across a block boundary count as a step.
    std::vector<float> last(2, 0.0f);
    // The largest sample step within the block and from the block before.
    const auto largestStep = [&last](const juce::AudioBuffer<float>& buffer) {
        float step = 0.0f;
        for (int c = 0; c < 2; ++c) {
            float previous = last[static_cast<std::size_t>(c)];
            for (int i = 0; i < buffer.getNumSamples(); ++i) {
                step = std::max(step, std::abs(buffer.getSample(c, i) - previous));
                previous = buffer.getSample(c, i);
            }
            last[static_cast<std::size_t>(c)] = previous;
        }
        return step;
    };
    const auto block = [this](bool bypass, juce::MidiBuffer midi) {
        juce::AudioBuffer<float> buffer(2, kBlock);
        if (bypass)
            processor->processBlockBypassed(buffer, midi);
        else
            processor->processBlock(buffer, midi);
        return buffer;
    };
    // This block holds the onset and the sine's first frames, so its largest step is the measure
    // for the rest. The sine's own steepest step is about 0.5 * 2 * pi * 440 / 48000 = 0.029,
    // which puts the limit at the switches near 0.036; a plain cut could jump by as much as 0.5.
    const float onset = largestStep(block(false, event({0x90, 60, 100}, 0)));
    ASSERT_GT(onset, 0.01f);
    for (int i = 0; i < 2; ++i)
        ASSERT_LE(largestStep(block(false, {})), onset * 1.05f) << "the sound's own steps";
    // The sine stands far from zero where the bypass begins and where it
    // ends (frames 1536 and 2560).
    const float on = largestStep(block(true, {}));
    const auto silent = block(true, {});
    EXPECT_EQ(silent.getMagnitude(0, kBlock), 0.0f);
    // Called for its effect on `last` alone, so that the next measurement starts from the end of
    // the silent block.
    largestStep(silent);
    const float off = largestStep(block(false, {}));
    EXPECT_LE(on, onset * 1.25f) << "bypass on";
    EXPECT_LE(off, onset * 1.25f) << "bypass off";
    // The bypass hides the output but does not stop the player, which is why the sound can come
    // back without a new note.
    EXPECT_TRUE(processor->mixer.playerForKey(60).isPlaying());
}

// The host hears how long the room's reverb rings after the last note: none
// without a send, the loudest send's share of it otherwise.
TEST_F(PluginProcessorTest,
       TheTailFollowsTheRoomsReverbAndItsLoudestSendAndIsNoneWithEverySendOff) {
    // Works out the expected tail from the room's present dimensions, so the test does not depend
    // on what the defaults are.
    const auto tailOf = [this](float rt60, float sendDb) {
        const core::Room& room = processor->room;
        return audio::reverbTailSeconds(rt60, room.getWidthValue().get(),
                                        room.getHeightValue().get(), room.getDepthValue().get(),
                                        sendDb);
    };
    // The tail changes only as messages are run, so this runs them until the value arrives or a
    // minute has passed. Comparing doubles exactly is intended: the expected value comes from the
    // shared tail function.
    const auto tailBecomes = [this](double expected) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (processor->getTailLengthSeconds() != expected &&
               std::chrono::steady_clock::now() < deadline)
            test::runMessages();
        return processor->getTailLengthSeconds() == expected;
    };
    EXPECT_EQ(processor->getTailLengthSeconds(), 0.0) << "a room without gestures";
    processor->room.addGesture("Sound", 60);
    core::Gesture& gesture = processor->room.getGesture(0);
    gesture.getSoundfileValue().set("sound.wav");
    gesture.getMixer().getSendValue().set(-6.0f);
    processor->room.getRT60Value().set(1.5f);
    EXPECT_TRUE(tailBecomes(tailOf(1.5f, -6.0f)));
    // A bound that does not come from tailOf, so a formula that gave zero on both sides would not
    // pass.
    EXPECT_GT(processor->getTailLengthSeconds(), 2.0);

    processor->room.getRT60Value().set(10.0f);
    EXPECT_TRUE(tailBecomes(tailOf(10.0f, -6.0f)));

    // A send at -96 dB counts as off, so the tail drops to exactly zero rather than to a very
    // small value.
    gesture.getMixer().getSendValue().set(-96.0f);
    EXPECT_TRUE(tailBecomes(0.0));
}

TEST_F(PluginProcessorTest, TheOutputIsSilentExactlyWhileTheRoomIsInUseElsewhere) {
    addSoundingGesture(*processor);
    processor->appState.getRoomInUseValue().set(true);
    auto out = process(event({0x90, 60, 100}, 0));
    EXPECT_TRUE(processor->mixer.playerForKey(60).isPlaying());
    EXPECT_EQ(peak(out, 0, 0, kBlock), 0.0f);

    processor->appState.getRoomInUseValue().set(false);
    // No new note is sent: what is heard now is the note that started while the output was
    // silenced.
    out = process({});
    EXPECT_GT(peak(out, 0, kBlock / 2, kBlock), 0.1f);
}

TEST_F(PluginProcessorTest, TheReportedLatencyIsTheLookAheadAt48kHzPlusTheConversionElsewhere) {
    processor->prepareToPlay(48000.0, kBlock);
    EXPECT_EQ(processor->getLatencySamples(), 256);
    for (const double rate : {44100.0, 96000.0}) {
        SCOPED_TRACE(rate);
        processor->prepareToPlay(rate, kBlock);
        // The look-ahead scaled to the host's rate is 235 frames at 44.1 kHz and 512 at 96 kHz.
        // The result must be larger, since the rate conversion adds a delay of its own.
        EXPECT_GT(processor->getLatencySamples(), static_cast<int>(256.0 * rate / 48000.0));
        EXPECT_EQ(processor->getLatencySamples(),
                  static_cast<int>(processor->mixer.getEngine().getLatencyInHostFrames()));
    }
    // Going back to 48 kHz must leave nothing of the conversion's delay behind.
    processor->prepareToPlay(48000.0, kBlock);
    EXPECT_EQ(processor->getLatencySamples(), 256);
}

// A host rate the output cannot be converted to: nothing reaches the host
// but silence, the editor state says why, and the next preparation that
// works brings the sound back.
TEST_F(PluginProcessorTest, AFailedPreparationThrowsNothingAndLeavesTheOutputSilent) {
    addSoundingGesture(*processor);
    // One rate is finite but far too high, the other is not a finite number at all; both must end
    // in the same faulty state.
    for (const double rate : {1.0e7, std::numeric_limits<double>::infinity()}) {
        SCOPED_TRACE(rate);
        EXPECT_NO_THROW(processor->prepareToPlay(rate, kBlock));
        EXPECT_TRUE(processor->isOutputFaulty());
        const auto out = process(event({0x90, 60, 100}, 0));
        EXPECT_EQ(peak(out, 0, 0, kBlock), 0.0f);
        EXPECT_EQ(peak(out, 1, 0, kBlock), 0.0f);
        // The text reaches the app state through the message loop. The wait's result is not used
        // because the check after it also prints the text that was found.
        test::runMessagesUntil([&] {
            return processor->appState.getOutputFaultValue().get() ==
                   PluginProcessor::kOutputFaultText;
        });
        EXPECT_EQ(processor->appState.getOutputFaultValue().get(),
                  PluginProcessor::kOutputFaultText);
    }
    processor->prepareToPlay(48000.0, kBlock);
    EXPECT_FALSE(processor->isOutputFaulty());
    process(event({0x90, 60, 100}, 0));
    EXPECT_GT(peak(process({}), 0, 0, kBlock), 0.1f);
    test::runMessagesUntil([&] { return processor->appState.getOutputFaultValue().get().empty(); });
    EXPECT_EQ(processor->appState.getOutputFaultValue().get(), "");
}

TEST_F(PluginProcessorTest, PreparingWithANegativeBlockSizeStillProcesses) {
    addSoundingGesture(*processor);
    processor->prepareToPlay(48000.0, -1);
    process(event({0x90, 60, 100}, 0), 2, 256); // heard 256 frames later
    // The 256 frames before used up the latency, so the note is heard from the start of this
    // block, and both blocks are larger than the size given at preparation.
    const auto out = process({}, 2, 64);
    EXPECT_NEAR(out.getSample(0, 63), 0.5f, 1e-3f);
}

TEST_F(PluginProcessorTest, AStateSaveWithoutARoomGivesAnEmptyBlobAndWritesNothing) {
    EXPECT_EQ(saved(*processor), "");
    EXPECT_FALSE(folders.root().exists());
}

TEST_F(PluginProcessorTest, AStateSaveWritesTheRoomAndGivesItsIdentifier) {
    writeRoom(roomA, "Hall");
    restore(*processor, roomA);
    // Changed in memory only: the file still says "Hall", so finding the new name there proves
    // that the save wrote it.
    processor->room.getNameValue().set("Renamed");

    juce::MemoryBlock block;
    processor->getStateInformation(block);

    // The size is checked on the block itself, as a terminating zero after the 36 characters could
    // go unnoticed in the string comparison.
    EXPECT_EQ(block.getSize(), std::string(roomA).size());
    EXPECT_EQ(block.toString().toStdString(), roomA);
    EXPECT_EQ(storedName(roomA), "Renamed");
}

TEST_F(PluginProcessorTest, RestoringTheStateBlobLoadsOnlyACanonicalRoomIdentifier) {
    writeRoom(roomA, "Hall");
    const std::string upper = juce::String(roomA).toUpperCase().toStdString();
    struct Case {
        std::string name;
        std::string blob;
        bool loads;
    };
    // The identifier ends at the first zero byte and what follows is ignored, so a blob that
    // starts with one is the same as an empty blob. Nothing is trimmed or changed to lower case to
    // make a blob fit.
    const std::vector<Case> cases{
        {"the identifier", roomA, true},
        {"the identifier, a zero byte and more", std::string(roomA) + std::string(1, '\0') + "junk",
         true},
        {"empty", "", false},
        {"upper case", upper, false},
        {"with a trailing blank", std::string(roomA) + " ", false},
        {"a path", "../" + std::string(roomA), false},
        {"a zero byte first", std::string(1, '\0') + roomA, false},
        {"an identifier without a folder", roomB, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new processor for each case, so a refused blob shows as no room at all and not as the
        // room of the case before.
        PluginProcessor fresh;
        restore(fresh, c.blob);
        EXPECT_EQ(fresh.room.getUuidValue().get().has_value(), c.loads);
        EXPECT_EQ(fresh.room.getNameValue().get() == "Hall", c.loads);
    }
    // No data at all.
    PluginProcessor fresh;
    fresh.setStateInformation(nullptr, 0);
    EXPECT_FALSE(fresh.room.getUuidValue().get().has_value());
}

TEST_F(PluginProcessorTest, RestoringAnUnusableBlobKeepsTheOpenRoom) {
    writeRoom(roomA, "Hall");
    restore(*processor, roomA);
    // roomB is well formed but has no folder in this test, so it is refused only once the room is
    // looked for.
    for (const std::string& blob : {std::string(), std::string("not a room"), std::string(roomB)}) {
        restore(*processor, blob);
        EXPECT_EQ(processor->room.getUuidValue().get(), std::optional<std::string>(roomA));
        EXPECT_EQ(processor->room.getNameValue().get(), "Hall");
    }
}

TEST_F(PluginProcessorTest, RestoringAnotherRoomFirstWritesTheOpenOne) {
    writeRoom(roomA, "Hall");
    writeRoom(roomB, "Booth");
    restore(*processor, roomA);
    processor->room.getNameValue().set("Hall, edited");

    // There is no save in between; the restore itself has to write the open room before it loads
    // the next one.
    restore(*processor, roomB);

    EXPECT_EQ(processor->room.getUuidValue().get(), std::optional<std::string>(roomB));
    EXPECT_EQ(processor->room.getNameValue().get(), "Booth");
    EXPECT_EQ(storedName(roomA), "Hall, edited");
}

TEST_F(PluginProcessorTest, ARoomHeldByAnotherInstanceIsNeverWrittenButStillNamedInTheBlob) {
    writeRoom(roomA, "Hall");
    writeRoom(roomB, "Booth");
    restore(*processor, roomA);
    PluginProcessor second;
    restore(second, roomA);
    ASSERT_TRUE(second.appState.getRoomInUseValue().get());
    ASSERT_FALSE(processor->appState.getRoomInUseValue().get());
    // An edit that would reach the disk if this instance held the room, since both a save and a
    // change of room write the open one.
    second.room.getNameValue().set("Hall, edited elsewhere");

    EXPECT_EQ(saved(second), roomA);
    EXPECT_EQ(storedName(roomA), "Hall");

    // Leaving a room normally writes it first, so this is the second way the edit could have
    // reached the file. roomB is held by nobody, so the in-use flag clears.
    restore(second, roomB);
    EXPECT_EQ(storedName(roomA), "Hall");
    EXPECT_FALSE(second.appState.getRoomInUseValue().get());
}

TEST_F(PluginProcessorTest, ARestoreFromAnotherThreadIsCarriedOutOnTheMessageThread) {
    writeRoom(roomA, "Hall");
    // The thread is joined before any message runs, so a restore that waited for the message
    // thread would hang here.
    std::thread host([this] { restore(*processor, roomA); });
    host.join();
    EXPECT_FALSE(processor->room.getUuidValue().get().has_value());

    test::runMessages(50);

    EXPECT_EQ(processor->room.getUuidValue().get(), std::optional<std::string>(roomA));
    EXPECT_EQ(processor->room.getNameValue().get(), "Hall");
}

TEST_F(PluginProcessorTest, AStateSaveFromAnotherThreadComesAfterARestorePostedBeforeIt) {
    writeRoom(roomA, "Hall");
    std::atomic<bool> done{false};
    std::string blob = "<none>";
    std::thread host([&] {
        restore(*processor, roomA);
        blob = saved(*processor);
        done = true;
    });
    // The save waits for the message thread, which is this one, so the loop must keep running
    // until it is done; joining straight away would never end. `blob` is a plain string and is
    // read only after the join.
    while (!done)
        test::runMessages(10);
    host.join();

    EXPECT_EQ(blob, roomA);
    EXPECT_EQ(storedName(roomA), "Hall");
}

TEST_F(PluginProcessorTest, ARestorePostedFromAnotherThreadIsDroppedWhenTheProcessorIsGone) {
    writeRoom(roomA, "Hall");
    std::thread host([this] { restore(*processor, roomA); });
    host.join();
    // The restore is still waiting in the message queue when its processor goes, so running the
    // loop next must not touch the destroyed object.
    processor.reset();

    test::runMessages(50);

    PluginProcessor later;
    restore(later, roomA);
    // Finding the room free shows that the dropped restore did not leave it held.
    EXPECT_FALSE(later.appState.getRoomInUseValue().get());
}

} // namespace
} // namespace tk::qel
