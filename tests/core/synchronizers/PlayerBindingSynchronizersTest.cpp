/*
 * Exercises the synchronizers that carry a gesture's clips and mixer values into a sample player,
 * and a room's gestures into a player pool. A test changes the gesture or room, and the
 * synchronizer answers through fakes that record the calls they get. A clip load that cannot go
 * through, because the player sounds or its ring is full, stays pending until a tick of the fake
 * clock finds the way free, and the clip it replaces is retired only then. Tests therefore set the
 * playing and ringFull flags before the change or tick that should meet them. The pool tests need
 * no clock, since binding follows directly from the room's changes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/engine/IClipRetirement.h"
#include "core/engine/IConfirmedClipLoader.h"
#include "core/engine/IEqualizer.h"
#include "core/engine/IGain.h"
#include "core/engine/ISamplePlayerPool.h"
#include "core/engine/ISend.h"
#include "core/engine/PlayerControls.h"
#include "core/factory/ISynchronizerFactory.h"
#include "core/model/gesture/Gesture.h"
#include "core/model/gesture/GestureSettings.h"
#include "core/model/room/Room.h"
#include "core/model/sound/AudioClip.h"
#include "core/rendering/GestureRenderStates.h"
#include "core/values/ISynchronizer.h"
#include "support/core/Clips.h"
#include "support/engine/FakeSamplePlayer.h"
#include "support/platform/FakeClock.h"
#include "support/platform/FakeJsonSerializer.h"

namespace tk::qel::core {
namespace {

using test::FakeClock;
using test::FakeSamplePlayer;
using Call = FakeSamplePlayer::Call;

// A player as the engine offers it: loads report whether the command ring
// took them (a refused load changes nothing), and each setter records the
// linear value it receives under the key of the setting it serves.
class EnginePlayer : public FakeSamplePlayer,
                     public IConfirmedClipLoader,
                     public IEqualizer,
                     public IGain,
                     public ISend {
public:
    bool tryLoadSample(const AudioClip* clip) override {
        // The flag is read at each attempt, so a test can refuse a load and let its retry through
        // by flipping it. On refusal the sample pointer keeps the earlier clip, which is how tests
        // see that nothing was replaced.
        if (ringFull)
            return false;
        loadSample(clip);
        return true;
    }
    bool tryLoadSendSample(const AudioClip* clip) override {
        if (ringFull)
            return false;
        loadSendSample(clip);
        return true;
    }
    // The recorded names have to equal the keys in kGestureSettings, because the test over all
    // engine settings finds a setter's call by comparing the two strings.
    void setLowGain(float gain) override { settings.push_back({"low", gain}); }
    void setMidGain(float gain) override { settings.push_back({"mid", gain}); }
    void setHighGain(float gain) override { settings.push_back({"high", gain}); }
    void setGain(float gain) override { settings.push_back({"gain", gain}); }
    void setSend(float level) override { settings.push_back({"send", level}); }

    struct Setting {
        std::string name;
        float value;
    };
    // Grows in call order and is never emptied here. Tests that index into it or check its size
    // clear it first, so that the values pushed at binding do not count.
    std::vector<Setting> settings;
    bool ringFull = false;
};

// Keeps a strong reference to each retired clip instead of letting it go, so a test can check
// which clips were handed over, in which order and how often.
class HoldingRetirement : public IClipRetirement {
public:
    void retire(std::shared_ptr<const AudioClip> clip) override {
        // A null clip is dropped, so an empty list shows that no real clip was retired, not that
        // retire was never called.
        if (clip != nullptr)
            retired.push_back(std::move(clip));
    }
    bool holds(const std::shared_ptr<const AudioClip>& clip) const {
        return std::find(retired.begin(), retired.end(), clip) != retired.end();
    }
    std::vector<std::shared_ptr<const AudioClip>> retired;
};

// Each call makes a separate clip, and the tests tell clips apart by address. The differing values
// only help a reader to keep them apart.
std::shared_ptr<const AudioClip> makeClip(float value, std::size_t channels = 2) {
    return test::sharedConstantClip(channels, 2, value);
}

class PlayerBindingTest : public testing::Test {
protected:
    // Binds the fixture's gesture to the given player. The clock itself moves into the
    // synchronizer, so its shared state is taken beforehand; through it a test can tick the
    // binding, and can still inspect the clock after the binding is gone.
    std::unique_ptr<ISynchronizer> bind(EnginePlayer& target) {
        auto clock = std::make_unique<FakeClock>();
        clocks.push_back(clock->state());
        return synchronizerFactory().createGestureBindingSynchronizer(
            gesture, playerControlsOf(target), retirement, std::move(clock), states);
    }
    void tick() {
        // Clocks run in the order of the bind calls, so with two bindings the first one made ticks
        // first.
        for (const auto& clock : clocks)
            clock->tick();
    }
    RenderState state() const { return states.get(&gesture); }

    // The tests keep their bindings in local variables, which are destroyed before these members.
    // That order matters because a binding's destruction still stops and unloads the player and
    // hands clips to the retirement.
    Gesture gesture{"Bee", 60};
    GestureRenderStates states;
    HoldingRetirement retirement;
    EnginePlayer player;
    std::vector<std::shared_ptr<FakeClock::State>> clocks;
};

TEST_F(PlayerBindingTest, ABindingLoadsBothClipsAtOnceIntoASilentPlayer) {
    const auto rendered = makeClip(0.5f);
    const auto dry = makeClip(0.25f, 1);
    gesture.setBinauralCache(rendered);
    gesture.setAudioCache(dry);

    const auto binding = bind(player);
    EXPECT_EQ(player.sample, rendered.get());
    EXPECT_EQ(player.sendSample, dry.get());
    EXPECT_EQ(state(), RenderState::Idle);
    // The player held nothing before, so the first load replaces no clip and there is nothing to
    // retire.
    EXPECT_TRUE(retirement.retired.empty());
}

// The waiting load wakes the binding's clock, which ticks until the load
// went through and sleeps otherwise.
TEST_F(PlayerBindingTest, ARenderFinishingWhileTheKeySoundsWaitsUntilThePlayerStops) {
    const auto first = makeClip(0.5f);
    gesture.setBinauralCache(first);
    const auto binding = bind(player);
    EXPECT_FALSE(clocks[0]->listenersNeedTicks()) << "loaded at once";

    // From here the player counts as sounding, so the next clip is held back although the ring
    // would take it.
    player.playing = true;
    const auto second = makeClip(0.75f);
    gesture.setBinauralCache(second);
    EXPECT_EQ(state(), RenderState::AwaitingPlayerStop);
    EXPECT_GT(clocks[0]->wakes, 0);
    EXPECT_TRUE(clocks[0]->listenersNeedTicks());
    // A tick alone does not force the load: while the player sounds, the old clip stays in place
    // and unretired.
    tick();
    EXPECT_EQ(player.sample, first.get());
    EXPECT_EQ(state(), RenderState::AwaitingPlayerStop);
    EXPECT_TRUE(retirement.retired.empty());

    player.playing = false;
    tick();
    EXPECT_EQ(player.sample, second.get());
    EXPECT_EQ(state(), RenderState::Idle);
    // Comparing the whole list also proves that the first clip was retired exactly once, and the
    // new one not at all.
    EXPECT_EQ(retirement.retired, std::vector<std::shared_ptr<const AudioClip>>{first});
    EXPECT_FALSE(clocks[0]->listenersNeedTicks());
}

TEST_F(PlayerBindingTest, ARenderFinishingWhileSilentLoadsWithinTheSameCallAndLeavesTheStateAlone) {
    const auto binding = bind(player);
    states.set(&gesture, RenderState::Idle);
    const auto rendered = makeClip(0.5f);
    gesture.setBinauralCache(rendered);
    EXPECT_EQ(player.sample, rendered.get());
    EXPECT_EQ(state(), RenderState::Idle);
}

TEST_F(PlayerBindingTest, ClearingTheBinauralClipUnloadsThePlayerAndRetiresTheOldClip) {
    const auto rendered = makeClip(0.5f);
    gesture.setBinauralCache(rendered);
    const auto binding = bind(player);
    player.calls.clear();

    gesture.setBinauralCache(nullptr);
    // Unloading is an ordinary load of a null clip, so it shows up as LoadSample and depends on
    // room in the ring like other loads.
    EXPECT_EQ(player.calls, std::vector<Call>{Call::LoadSample});
    EXPECT_EQ(player.sample, nullptr);
    EXPECT_TRUE(retirement.holds(rendered));

    // Nothing loaded and nothing to load: no command at all.
    gesture.setBinauralCache(nullptr);
    // The calls were not cleared in between, so the single entry is still the one from the first
    // clearing.
    EXPECT_EQ(player.calls, std::vector<Call>{Call::LoadSample});
}

TEST_F(PlayerBindingTest, TheSameClipAnnouncedTwiceIsLoadedTwiceAndItsFirstLoadRetired) {
    const auto rendered = makeClip(0.5f);
    gesture.setBinauralCache(rendered);
    const auto binding = bind(player);
    // An announcement counts as a new load even when the pointer is unchanged. The retired entry
    // is then the same clip the player now holds, which works because ownership is shared: each
    // load has its own reference to give up.
    gesture.setBinauralCache(rendered);
    EXPECT_EQ(std::count(player.calls.begin(), player.calls.end(), Call::LoadSample), 2);
    EXPECT_EQ(retirement.retired, std::vector<std::shared_ptr<const AudioClip>>{rendered});
}

TEST_F(PlayerBindingTest, ALoadTheFullRingRefusesIsRetriedAndTheOldClipRetiredOnlyAfterAcceptance) {
    const auto first = makeClip(0.5f);
    const auto dry = makeClip(0.1f);
    gesture.setBinauralCache(first);
    const auto binding = bind(player);

    player.ringFull = true;
    const auto second = makeClip(0.75f);
    const auto newDry = makeClip(0.2f);
    // The clock may have been woken before, so the test compares against this count rather than
    // against zero.
    const int wakes = clocks[0]->wakes;
    gesture.setBinauralCache(second);
    gesture.setAudioCache(newDry);
    EXPECT_GT(clocks[0]->wakes, wakes) << "the refusal wakes the clock for the retries";
    tick();
    tick();
    EXPECT_EQ(player.sample, first.get());
    // No dry clip was set on the gesture before the ring filled, so the send slot is still empty
    // while its first load is being refused.
    EXPECT_EQ(player.sendSample, nullptr);
    EXPECT_TRUE(retirement.retired.empty()) << "the player still holds the old clip";
    EXPECT_TRUE(clocks[0]->listenersNeedTicks());

    player.ringFull = false;
    tick();
    EXPECT_EQ(player.sample, second.get());
    EXPECT_EQ(player.sendSample, newDry.get());
    // Both pending loads went through in one tick, but only the binaural one replaced a clip, so a
    // single clip is retired.
    EXPECT_EQ(retirement.retired, std::vector<std::shared_ptr<const AudioClip>>{first});
}

TEST_F(PlayerBindingTest, ARefusedLoadWhileAwaitingTheStopKeepsTheStateUntilTheLoadIsAccepted) {
    const auto binding = bind(player);
    player.playing = true;
    const auto rendered = makeClip(0.5f);
    gesture.setBinauralCache(rendered);
    EXPECT_EQ(state(), RenderState::AwaitingPlayerStop);

    // The player has stopped but the ring is now full, so the one obstacle gives way to the other.
    // The waiting state ends with an accepted load, not with the stop itself.
    player.playing = false;
    player.ringFull = true;
    tick();
    EXPECT_EQ(state(), RenderState::AwaitingPlayerStop);
    player.ringFull = false;
    tick();
    EXPECT_EQ(player.sample, rendered.get());
    EXPECT_EQ(state(), RenderState::Idle);
}

TEST_F(PlayerBindingTest, OnlyTheSoundingOfTwoBindingsOfOneGestureWaits) {
    // Declared ahead of the bindings so that it outlives its own, which still calls the player
    // when destroyed.
    EnginePlayer editorPlayer;
    const auto keyBinding = bind(player);
    const auto editorBinding = bind(editorPlayer);

    editorPlayer.playing = true;
    const auto rendered = makeClip(0.5f);
    // One change reaches both bindings, and each decides by its own player: the silent one loads
    // at once, the sounding one waits.
    gesture.setBinauralCache(rendered);
    EXPECT_EQ(player.sample, rendered.get());
    EXPECT_EQ(editorPlayer.sample, nullptr);
    // The silent binding may clear the state the sounding one set (their
    // calling order is not defined); the sounding one sets it again on its
    // next tick.
    tick();
    EXPECT_EQ(state(), RenderState::AwaitingPlayerStop);
    EXPECT_EQ(editorPlayer.sample, nullptr);

    editorPlayer.playing = false;
    tick();
    EXPECT_EQ(editorPlayer.sample, rendered.get());
    EXPECT_EQ(state(), RenderState::Idle);
}

TEST_F(PlayerBindingTest, DestroyingABindingStopsThePlayerFirstThenUnloadsAndRetiresBothClips) {
    const auto rendered = makeClip(0.5f);
    const auto dry = makeClip(0.25f);
    gesture.setBinauralCache(rendered);
    gesture.setAudioCache(dry);
    auto binding = bind(player);
    player.playing = true;
    // This clip stays pending because the player sounds, so the binding is destroyed with a load
    // outstanding. The pending clip must not reach the player, and the waiting state must not be
    // left behind.
    gesture.setBinauralCache(makeClip(0.9f));
    ASSERT_EQ(state(), RenderState::AwaitingPlayerStop);
    player.calls.clear();

    binding.reset();
    // The stop has to come before the two null loads, so that no clip is taken from a player that
    // is still sounding.
    EXPECT_EQ(player.calls,
              (std::vector<Call>{Call::Stop, Call::LoadSample, Call::LoadSendSample}));
    EXPECT_EQ(player.sample, nullptr);
    EXPECT_EQ(player.sendSample, nullptr);
    EXPECT_TRUE(retirement.holds(rendered));
    EXPECT_TRUE(retirement.holds(dry));
    EXPECT_EQ(state(), RenderState::Idle);
    // A listener left on the clock would be called after its binding is gone.
    EXPECT_EQ(clocks.front()->listenerCount(), 0u);
}

TEST_F(PlayerBindingTest, AClipWhoseUnloadIsRefusedAtUnbindingStaysAliveInsteadOfBeingRetired) {
    // A weak reference shows whether the clip lives without keeping it alive. The only strong
    // reference made here is moved into the gesture, so the test itself holds none.
    std::weak_ptr<const AudioClip> watch;
    {
        auto rendered = makeClip(0.5f);
        watch = rendered;
        gesture.setBinauralCache(std::move(rendered));
    }
    auto binding = bind(player);
    player.ringFull = true;
    binding.reset();

    EXPECT_EQ(player.sample, watch.lock().get()) << "the player still holds the clip";
    EXPECT_TRUE(retirement.retired.empty());
    // The gesture gives up its reference and the retirement never got one, so a clip that still
    // lives must be kept for the player, which has only a raw pointer to it.
    gesture.setBinauralCache(nullptr);
    EXPECT_FALSE(watch.expired());
}

TEST_F(PlayerBindingTest, MixerValuesArePushedAsLinearGainsAtBindingAndOnEveryChange) {
    gesture.getMixer().getGainValue().set(-6.0f);
    const auto binding = bind(player);
    // Binding pushes five values in a fixed order: low, mid, high, gain, send. Hence gain is at
    // index 3 and send at index 4.
    ASSERT_EQ(player.settings.size(), 5u);
    EXPECT_EQ(player.settings[0].name, "low");
    EXPECT_FLOAT_EQ(player.settings[0].value, 1.0f);
    EXPECT_EQ(player.settings[3].name, "gain");
    // -6 dB gives 10^(-6/20) = 10^(-0.3), about 0.501187. The untouched low and send arrive as
    // 1.0, the factor for 0 dB.
    EXPECT_NEAR(player.settings[3].value, 0.501187f, 1e-6f);
    EXPECT_EQ(player.settings[4].name, "send");
    EXPECT_FLOAT_EQ(player.settings[4].value, 1.0f);

    player.settings.clear();
    gesture.getMixer().getMidValue().set(6.0f);
    // The three bands are pushed together when one of them changes, while a gain change below
    // pushes gain alone.
    ASSERT_EQ(player.settings.size(), 3u);
    EXPECT_EQ(player.settings[0].name, "low");
    EXPECT_EQ(player.settings[1].name, "mid");
    EXPECT_FLOAT_EQ(player.settings[1].value, std::pow(10.0f, 6.0f / 20.0f));
    EXPECT_EQ(player.settings[2].name, "high");

    player.settings.clear();
    gesture.getMixer().getGainValue().set(0.0f);
    ASSERT_EQ(player.settings.size(), 1u);
    EXPECT_EQ(player.settings[0].name, "gain");
    EXPECT_EQ(player.settings[0].value, 1.0f);
}

// What the player receives for a level of an engine setting: a setting in
// dB reaches it as a linear factor. A setting in another unit says here what
// its setter takes.
template <typename Setting>
double engineValueOf(const Setting& setting, float level) {
    // The check does not end the function, so a setting in another unit fails here and is still
    // converted as dB.
    EXPECT_STREQ(setting.label.unit, "dB")
        << setting.key << ": say what the player receives for this unit";
    return std::pow(10.0, static_cast<double>(level) / 20.0);
}

// Every gesture setting declared to reach the engine reaches its own setter
// (the one that records its key) with its own value when it changes, and no
// setter carries another setting's value: a declared setting whose binding
// was forgotten, or bound to another setting's setter, would be saved and
// shown but never played as set. Each setting is moved to a level of its
// own, so that one setting's value in another's setter shows.
TEST_F(PlayerBindingTest, EveryEngineSettingReachesItsOwnSetterWithItsOwnValue) {
    const auto binding = bind(player);
    // The level a setter's call should carry: its setting's, converted.
    const auto expectedFor = [this](const std::string& key) {
        std::optional<double> expected;
        // Looks the level up in the gesture at the time of the call. Moving mid also sends low and
        // high again, and those must match their own current levels, including levels set earlier
        // in the loop. A key that no engine setting has yields an empty result.
        forEachSetting(kGestureSettings, [&](const auto& setting) {
            if constexpr (requires { setting.range.high; }) {
                if (setting.use.engine && key == setting.key)
                    expected = engineValueOf(setting, setting.valueOf(gesture).get());
            }
        });
        return expected;
    };
    std::size_t checked = 0;
    // Fractions run 0.15, 0.25, 0.35 and so on, giving each setting a different point in its
    // range. The ninth setting is at 0.95; a tenth would go past the upper end.
    float fraction = 0.15f;
    forEachSetting(kGestureSettings, [&](const auto& setting) {
        if constexpr (requires { setting.range.high; }) {
            if (!setting.use.engine)
                return;
            SCOPED_TRACE(setting.key);
            auto& value = setting.valueOf(gesture);
            const float level =
                setting.range.low + (setting.range.high - setting.range.low) * fraction;
            fraction += 0.1f;
            // Setting the value it already has would be no change and would prove nothing. A
            // failed assertion leaves only this lambda call, so the loop continues with the next
            // setting, and the count at the end falls short.
            ASSERT_NE(level, value.get());
            player.settings.clear();
            value.set(level);

            const auto own =
                std::find_if(player.settings.begin(), player.settings.end(),
                             [&](const auto& call) { return call.name == setting.key; });
            ASSERT_NE(own, player.settings.end()) << "its own setter was not called";
            // The tolerance is relative, since factors converted from dB differ widely in size:
            // for an expected 0.5 it is 0.000005.
            EXPECT_NEAR(own->value, engineValueOf(setting, level),
                        1e-5 * engineValueOf(setting, level));
            for (const auto& call : player.settings) {
                const auto expected = expectedFor(call.name);
                ASSERT_TRUE(expected.has_value()) << call.name << " serves no engine setting";
                EXPECT_NEAR(call.value, *expected, 1e-5 * *expected) << call.name;
            }
            ++checked;
        }
    });
    // Settings without a numeric range are skipped above. Comparing counts makes the test fail if
    // one of those is declared for the engine, instead of passing over it in silence.
    EXPECT_EQ(checked,
              countSettings(kGestureSettings, [](const SettingUse& use) { return use.engine; }));
}

TEST_F(PlayerBindingTest, APlayerThatCannotReportAcceptanceIsLoadedThroughItsPlainOperations) {
    FakeSamplePlayer plain;
    EnginePlayer settings;
    const auto rendered = makeClip(0.5f);
    gesture.setBinauralCache(rendered);
    // Only the first control plays clips, and its type lacks the confirming load interface, so the
    // binding has to fall back on loadSample. The other player merely supplies the remaining three
    // controls.
    const auto binding = synchronizerFactory().createGestureBindingSynchronizer(
        gesture, PlayerControls{plain, settings, settings, settings}, retirement,
        std::make_unique<FakeClock>(), states);
    EXPECT_EQ(plain.sample, rendered.get());
}

// A pool that records what it is asked.
class RecordingPool : public ISamplePlayerPool {
public:
    bool isBound(Gesture& gesture) const override {
        return std::find(bound.begin(), bound.end(), &gesture) != bound.end();
    }
    // Logs before looking for a duplicate, so a repeated bind shows in the log while the gesture
    // is listed only once. The key is read at the time of the call, which lets the log tell a
    // rebind at a new key from the first bind.
    void bind(Gesture& gesture) override {
        log.push_back("bind " + gesture.getNameValue().get() + " " +
                      std::to_string(gesture.getKeyValue().get()));
        if (!isBound(gesture))
            bound.push_back(&gesture);
    }
    void unbind(Gesture& gesture) override {
        // Reads the gesture's name, so a gesture must still exist when it is unbound, also while
        // the room is removing it.
        log.push_back("unbind " + gesture.getNameValue().get());
        bound.erase(std::remove(bound.begin(), bound.end(), &gesture), bound.end());
    }
    std::vector<Gesture*> getBoundGestures() const override { return bound; }

    std::vector<Gesture*> bound;
    std::vector<std::string> log;
};

class GesturePoolSynchronizerTest : public testing::Test {
protected:
    // Both gestures exist before a synchronizer does, so the tests also cover gestures that are
    // already in the room at creation.
    GesturePoolSynchronizerTest() {
        room.addGesture("a", 1);
        room.addGesture("b", 2);
    }

    Room room{std::make_unique<test::FakeJsonSerializer>()};
    RecordingPool pool;
};

TEST_F(GesturePoolSynchronizerTest, TheRoomsGesturesAreBoundInOrderAndRemovedOnesUnbound) {
    const auto synchronizer = synchronizerFactory().createGesturePoolSynchronizer(room, pool);
    EXPECT_EQ(pool.log, (std::vector<std::string>{"bind a 1", "bind b 2"}));

    pool.log.clear();
    room.addGesture("c", 3);
    room.removeGesture(0);
    EXPECT_EQ(pool.log, (std::vector<std::string>{"bind c 3", "unbind a"}));
    // Removing index 0 takes out a, so b and c move to indexes 0 and 1, and the pool lists them in
    // that same order.
    EXPECT_EQ(pool.bound, (std::vector<Gesture*>{&room.getGesture(0), &room.getGesture(1)}));
}

// A key change is carried out as unbind followed by bind, in that order, because this pool would
// not list a gesture again while it is still bound.
TEST_F(GesturePoolSynchronizerTest,
       AKeyChangeRebindsTheGestureAtItsNewKeyUntilTheSynchronizerIsGone) {
    auto synchronizer = synchronizerFactory().createGesturePoolSynchronizer(room, pool);
    pool.log.clear();
    room.getGesture(1).getKeyValue().set(40);
    EXPECT_EQ(pool.log, (std::vector<std::string>{"unbind b", "bind b 40"}));

    // After this neither a key change nor an added gesture may reach the pool, which shows that
    // the synchronizer stopped listening to the gestures as well as to the room.
    synchronizer.reset();
    pool.log.clear();
    room.getGesture(1).getKeyValue().set(41);
    room.addGesture("d", 4);
    EXPECT_TRUE(pool.log.empty());
}

} // namespace
} // namespace tk::qel::core
