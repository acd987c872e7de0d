/*
 * Runs a SamplePlayerMixer with its real engine and checks both ends of the path from a gesture to
 * its sound. Binding a gesture ties it to the player of its MIDI key and sends that player's loads
 * and values as commands through the message ring. Tests either pop those commands themselves or
 * let a processed block consume them, and a command popped by a test no longer reaches the engine.
 * Notes take another way, through a dispatcher and the audio thread's own ring, with a frame to
 * start or stop at.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "audio/AudioCommand.h"
#include "core/engine/IHostFrameConverter.h"
#include "core/engine/MidiNoteDispatcher.h"
#include "core/factory/ISynchronizerFactory.h"
#include "core/model/errors/PlayerNotFoundException.h"
#include "core/model/gesture/Gesture.h"
#include "core/model/room/Room.h"
#include "core/model/sound/AudioClip.h"
#include "core/rendering/GestureRenderStates.h"
#include "core/values/ISynchronizer.h"
#include "dsp/base/BufferView.h"
#include "dsp/base/Factory.h"
#include "dsp/base/StereoView.h"
#include "plugin/engine/EngineSettingCommand.h"
#include "plugin/engine/SamplePlayerMixer.h"
#include "support/core/Clips.h"
#include "support/platform/FakeClock.h"
#include "support/platform/FakeJsonSerializer.h"

namespace tk::qel {
namespace {

using audio::AudioCommand;
using Type = AudioCommand::Type;

// A clip with the same value in every sample, so playback shows as non-zero output. The helper it
// calls takes the frames before the value, the reverse of the order here.
std::shared_ptr<const core::AudioClip> makeClip(float value, std::size_t channels,
                                                std::size_t frames = 4096) {
    return test::sharedConstantClip(channels, frames, value);
}

class SamplePlayerMixerTest : public testing::Test {
protected:
    // The mixer asks for its clocks through the factory passed in. Each clock is handed over to
    // it, while the shared state stays in clocks, so that tickAll can still drive it.
    SamplePlayerMixerTest() {
        mixer = std::make_unique<SamplePlayerMixer>(states, [this] {
            auto clock = std::make_unique<test::FakeClock>();
            clocks.push_back(clock->state());
            return clock;
        });
    }

    audio::MixerEngine& engine() { return mixer->getEngine(); }

    // Takes every command out of the message ring, as the audio thread would.
    std::vector<AudioCommand> drainMessageRing() {
        std::vector<AudioCommand> commands;
        AudioCommand command;
        while (engine().getCommandQueue().tryPop(command))
            commands.push_back(command);
        return commands;
    }
    // Processes one host block and returns its left channel.
    std::vector<float> processBlock(std::size_t frames = 256) {
        std::vector<float> left(frames, 0.0f);
        std::vector<float> right(frames, 0.0f);
        engine().process(dsp::stereoView(left.data(), right.data(), frames));
        return left;
    }
    // Ticks are the only thing that makes a refused command go out again in these tests, as no
    // real timer runs.
    void tickAll() {
        for (const auto& clock : clocks)
            clock->tick();
    }

    // The model outlives the mixer, as in the plug-in.
    core::Gesture first{"first", 60};
    core::Gesture second{"second", 61};
    core::Gesture third{"third", 62};
    core::Room room{std::make_unique<test::FakeJsonSerializer>()};
    core::GestureRenderStates states;
    std::vector<std::shared_ptr<test::FakeClock::State>> clocks;
    // Declared last and so destroyed first, while the render states and clock states it was built
    // with still exist.
    std::unique_ptr<SamplePlayerMixer> mixer;
};

TEST_F(SamplePlayerMixerTest, ABoundGesturesPlayerIsThePlayerOfItsKey) {
    mixer->bind(first);
    EXPECT_EQ(&mixer->getPlayer(first), &mixer->playerForKey(60));
    // The cast makes both sides pointers to the same base, so the comparison is one of object
    // identity.
    EXPECT_EQ(&mixer->playerForKey(60), static_cast<core::ISamplePlayer*>(&engine().getPlayer(60)));
    EXPECT_TRUE(mixer->isBound(first));
    EXPECT_FALSE(mixer->isBound(second));
}

// The exception is caught by hand because its message is checked as well as its type.
TEST_F(SamplePlayerMixerTest, AGestureWithoutABindingHasNoPlayer) {
    try {
        mixer->getPlayer(first);
        FAIL() << "no exception";
    } catch (const core::PlayerNotFoundException& error) {
        EXPECT_STREQ(error.what(), "no player is bound to the gesture");
    }
}

TEST_F(SamplePlayerMixerTest, BindingTwiceKeepsOneBindingAndUnbindingKeepsTheOthersInOrder) {
    mixer->bind(first);
    mixer->bind(first);
    mixer->bind(second);
    mixer->bind(third);
    EXPECT_EQ(mixer->getBoundGestures(), (std::vector<core::Gesture*>{&first, &second, &third}));

    core::Gesture stranger{"stranger", 1};
    // Unbinding a gesture that was never bound must leave the list as it is.
    mixer->unbind(stranger);
    mixer->unbind(second);
    EXPECT_EQ(mixer->getBoundGestures(), (std::vector<core::Gesture*>{&first, &third}));
}

// 128 is the first key past the MIDI range of 0 to 127. Such keys still get a player that can be
// called, so callers need no check of their own, but it sends nothing and never reports that it
// plays.
TEST_F(SamplePlayerMixerTest, KeysOutsideTheMidiRangeHaveASilentPlayerAndAreNotBound) {
    core::Gesture outside{"outside", 128};
    mixer->bind(outside);
    EXPECT_FALSE(mixer->isBound(outside));
    // Emptied first, so that whatever is in the ring after the loop was sent by the play calls.
    drainMessageRing();
    for (const int key : {-1, 128, 129, 100000}) {
        core::ISamplePlayer& player = mixer->playerForKey(key);
        EXPECT_NE(&player, static_cast<core::ISamplePlayer*>(&engine().getPreviewPlayer()));
        EXPECT_NE(&player, static_cast<core::ISamplePlayer*>(&engine().getEditorPlayer()));
        player.play();
        player.play(10);
        EXPECT_FALSE(player.isPlaying());
    }
    EXPECT_TRUE(drainMessageRing().empty());
}

// The rendered clip goes out as LoadClip and the dry one as LoadSendClip, both ahead of the gains
// and the send. The caches are set before the binding, so the loads must come from bind itself.
TEST_F(SamplePlayerMixerTest, BindingLoadsTheClipsAndPushesTheMixerValuesToThePlayerOfTheKey) {
    const auto rendered = makeClip(0.5f, 2);
    const auto dry = makeClip(0.25f, 1);
    first.setBinauralCache(rendered);
    first.setAudioCache(dry);
    drainMessageRing();
    mixer->bind(first);

    const auto commands = drainMessageRing();
    std::vector<Type> types;
    for (const AudioCommand& command : commands) {
        EXPECT_EQ(command.target, 60u);
        types.push_back(command.type);
    }
    EXPECT_EQ(types,
              (std::vector<Type>{Type::LoadClip, Type::LoadSendClip, Type::LowGain, Type::MidGain,
                                 Type::HighGain, Type::PlayerGain, Type::Send}));
    EXPECT_EQ(commands[0].clip, rendered.get());
    EXPECT_EQ(commands[1].clip, dry.get());
}

TEST_F(SamplePlayerMixerTest, AKeyChangeMovesTheBindingToTheNewKeysPlayer) {
    room.addGesture("g", 60);
    core::Gesture& gesture = room.getGesture(0);
    const auto rendered = makeClip(0.5f, 2);
    gesture.setBinauralCache(rendered);
    // The test never calls bind: the pool synchronizer is its link between the room and the mixer,
    // and is held in a local so that it is still there when the key changes.
    const auto pool = core::synchronizerFactory().createGesturePoolSynchronizer(room, *mixer);
    drainMessageRing();

    gesture.getKeyValue().set(64);
    std::vector<std::pair<std::uint64_t, Type>> seen;
    for (const AudioCommand& command : drainMessageRing())
        seen.emplace_back(command.target, command.type);
    // More commands may follow for the new key; only the first three have a fixed place. The old
    // player is stopped and given its load before key 64 gets the clip, so the gesture is not left
    // sounding on key 60.
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(seen[0], (std::pair<std::uint64_t, Type>{60, Type::Stop}));
    EXPECT_EQ(seen[1], (std::pair<std::uint64_t, Type>{60, Type::LoadClip}));
    EXPECT_EQ(seen[2], (std::pair<std::uint64_t, Type>{64, Type::LoadClip}));
    EXPECT_EQ(&mixer->getPlayer(gesture), &mixer->playerForKey(64));
}

TEST_F(SamplePlayerMixerTest, LoadsTheFullRingRefusedReachThePlayerOnALaterTick) {
    // Fills the ring before the binding, so that the load sent by bind finds no room.
    for (std::size_t i = 0; i < audio::AudioCommandQueue::kCapacity; ++i)
        pushEngineSetting(engine().getCommandQueue(), Type::MasterGain, 1.0f);
    const auto rendered = makeClip(0.5f, 2);
    first.setBinauralCache(rendered);
    mixer->bind(first);
    // A retry while the ring is still full must not lose the load.
    tickAll();

    // The audio thread drains the ring; the next tick retries the load.
    processBlock();
    tickAll();
    const auto commands = drainMessageRing();
    // Searched for rather than expected at the front, since bind also sends the mixer values and
    // these may be retried too.
    const auto load = std::find_if(commands.begin(), commands.end(),
                                   [](const AudioCommand& c) { return c.type == Type::LoadClip; });
    ASSERT_NE(load, commands.end());
    EXPECT_EQ(load->clip, rendered.get());
    EXPECT_EQ(load->target, 60u);
}

TEST_F(SamplePlayerMixerTest, MidiNotesPlayTheKeysPlayerAtTheEngineFrameOfTheirHostOffset) {
    dsp::Factory dspFactory;
    engine().prepare(44100.0f, 512, dspFactory);
    const auto dispatcher = core::synchronizerFactory().createMidiNoteDispatcher(
        *mixer, engine().getHostFrameConverter());
    // No gesture is bound: the notes are addressed by key alone. No block has run either, so the
    // engine's frame count still starts at 0. The look-ahead of 256 engine frames is 256 * 44100 /
    // 48000 = 235.2 host frames, rounded up to 236.
    dispatcher->noteOn(60, 441, 512);
    dispatcher->noteOff(60, 44, 512);
    // One chunk of look-ahead: 236 host frames at 44.1 kHz.
    AudioCommand command;
    ASSERT_TRUE(engine().getCommandRings().audioThread.tryPop(command));
    EXPECT_EQ(command.type, Type::PlayAt);
    EXPECT_EQ(command.target, 60u);
    EXPECT_EQ(command.frame, 737u); // round((441 + 236) * 48000 / 44100)
    // The stop has the earlier frame, 305 against 737, yet comes out second: the ring keeps the
    // order of the calls, not that of the frames.
    ASSERT_TRUE(engine().getCommandRings().audioThread.tryPop(command));
    EXPECT_EQ(command.type, Type::StopAt);
    EXPECT_EQ(command.frame, 305u); // round((44 + 236) * 48000 / 44100)
}

TEST_F(SamplePlayerMixerTest, ANoteOnStartsTheGestureAtItsExactFrameAndTheMuteSilencesTheOutput) {
    first.setBinauralCache(makeClip(0.5f, 2));
    mixer->bind(first);
    const auto dispatcher = core::synchronizerFactory().createMidiNoteDispatcher(
        *mixer, engine().getHostFrameConverter());
    dispatcher->noteOn(60, 300, 512);
    // The first sound is due at frame 556, which is frame 44 of the second block, so two blocks
    // are joined before the search.
    auto left = processBlock(512);
    const auto next = processBlock(512);
    left.insert(left.end(), next.begin(), next.end());
    const auto firstSound =
        std::find_if(left.begin(), left.end(), [](float s) { return s != 0.0f; });
    ASSERT_NE(firstSound, left.end());
    // Its frame plus the reported latency, the chunk of look-ahead at 48 kHz.
    EXPECT_EQ(firstSound - left.begin(), 300 + 256);

    pushEngineSetting(engine().getCommandQueue(), Type::Mute, 1.0f);
    // The clip has played 1024 - 556 = 468 of its 4096 frames, so it would still sound throughout
    // this block. The silence therefore comes from the mute, and must hold from the block's first
    // sample.
    const auto muted = processBlock(512);
    EXPECT_TRUE(std::all_of(muted.begin(), muted.end(), [](float s) { return s == 0.0f; }));
}

} // namespace
} // namespace tk::qel
