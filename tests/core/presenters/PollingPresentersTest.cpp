// The presenters that poll what the audio thread publishes (a player's state
// and position, the output level) on their clock: each needs ticks exactly
// while what it shows lags behind, so that its clock sleeps while nothing
// plays and a display frame wakes it once something does.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "core/factory/Factory.h"
#include "core/import/ITrimDraft.h"
#include "core/model/gesture/Gesture.h"
#include "core/values/IPresenter.h"
#include "support/core/PresenterTestRoom.h"
#include "support/engine/FakeKeyedSamplePlayers.h"
#include "support/engine/FakeOutputLevel.h"
#include "support/platform/FakeClock.h"
#include "support/views/FakeButton.h"
#include "support/views/FakeEnableable.h"
#include "support/views/FakeKeyPlaybackIndicator.h"
#include "support/views/FakeLabel.h"
#include "support/views/FakeLevelIndicator.h"
#include "support/views/FakePlayhead.h"
#include "support/views/FakeStereoPlayhead.h"
#include "support/views/FakeTrajectoryVisualizer.h"

namespace tk::qel::core {
namespace {

// Serves both as the gesture's key and as the index of its player in the keyed players. Views that
// take a single player and views that look players up by key therefore watch the same one.
constexpr int kKey = 60;

// A stereo gesture whose width curve spreads the channels, so that even the
// stereo markers show while it sounds.
struct PollingWorld {
    // Runs after all members are initialised, so `gesture` already belongs to the room when it
    // gets its sound. Both width points hold 90, so the width is the same at every position the
    // tests use.
    PollingWorld() {
        roomModel.open();
        roomModel.giveSound(gesture, "pad.wav", 2);
        gesture.getStereoWidthValue().set({{0.0f, 90.0f}, {1.0f, 90.0f}});
    }
    // Hands out a reference, so what a test writes to `playing` or `position` is what the
    // presenter under test polls at its next query or tick.
    test::FakeSamplePlayer& player() { return keyed.players[kKey]; }

    // The order of the members matters: `gesture` is a reference into `roomModel` and `draft`
    // comes from `factory`, so both sources have to be declared, and so built, first.
    Factory factory;
    test::PresenterTestRoom roomModel;
    Gesture& gesture = roomModel.add("Pad", kKey);
    test::FakeKeyedSamplePlayers keyed;
    std::unique_ptr<ITrimDraft> draft = factory.createTrimDraft();
};

using Make = std::function<std::unique_ptr<IPresenter>(PollingWorld&, std::unique_ptr<IClock>)>;

// Takes each presenter through start, playing on, stop and pause, and asks the clock at each stage
// whether a listener still needs ticks. A presenter that always said yes would keep the clock
// busy, and one that said no too early would leave its view out of date.
TEST(PollingPresenters, NeedTicksExactlyWhileWhatTheyShowLagsThePlayer) {
    struct Case {
        const char* name;
        Make make;
        // Shows the play position (ticks on while the player sounds), not
        // only whether it sounds.
        bool followsPosition;
    };
    // Each entry builds one presenter with a throwaway fake view, because only the clock's state
    // is checked. A new polling presenter is covered by adding an entry with the right
    // `followsPosition`.
    const Case cases[] = {
        {"play button",
         [](PollingWorld& w, std::unique_ptr<IClock> clock) {
             return w.factory.createPlayButtonPresenter(std::make_unique<test::FakeButton>(),
                                                        std::move(clock), w.player());
         },
         false},
        {"edit lock",
         [](PollingWorld& w, std::unique_ptr<IClock> clock) {
             return w.factory.createTrajectoryEditEnablePresenter(
                 std::make_unique<test::FakeEnableable>(), std::move(clock), w.player());
         },
         false},
        {"motion playhead",
         [](PollingWorld& w, std::unique_ptr<IClock> clock) {
             return w.factory.createMotionPlayheadPresenter(std::make_unique<test::FakePlayhead>(),
                                                            std::move(clock), w.player());
         },
         true},
        {"top view playhead",
         [](PollingWorld& w, std::unique_ptr<IClock> clock) {
             return w.factory.createPlayheadPresenter(std::make_unique<test::FakePlayhead>(),
                                                      std::move(clock), w.player(),
                                                      w.gesture.getMotionValue());
         },
         true},
        {"stereo markers",
         [](PollingWorld& w, std::unique_ptr<IClock> clock) {
             return w.factory.createStereoPlayheadPresenter(
                 std::make_unique<test::FakeStereoPlayhead>(), std::move(clock), w.player(),
                 w.gesture, w.roomModel.room);
         },
         true},
        {"transport time",
         [](PollingWorld& w, std::unique_ptr<IClock> clock) {
             return w.factory.createTransportTimePresenter(std::make_unique<test::FakeLabel>(),
                                                           std::move(clock), w.player(),
                                                           w.gesture.getAudioDurationValue());
         },
         true},
        {"trim playhead",
         [](PollingWorld& w, std::unique_ptr<IClock> clock) {
             return w.factory.createTrimPlayheadPresenter(std::make_unique<test::FakePlayhead>(),
                                                          std::move(clock), w.player(), *w.draft);
         },
         true},
        {"key lights",
         [](PollingWorld& w, std::unique_ptr<IClock> clock) {
             return w.factory.createKeyPlaybackIndicatorPresenter(
                 std::make_unique<test::FakeKeyPlaybackIndicator>(), std::move(clock), w.keyed);
         },
         false},
        {"observe view",
         [](PollingWorld& w, std::unique_ptr<IClock> clock) {
             return w.factory.createGestureTrajectoryVisualizerPresenter(
                 std::make_unique<test::FakeTrajectoryVisualizer>(), std::move(clock),
                 w.roomModel.room, w.keyed);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh world for each case keeps the player's state from leaking into the next one. It
        // is declared before the presenter, so it is destroyed after it, and the player and
        // gesture the presenter refers to are still there.
        PollingWorld world;
        auto clockView = std::make_unique<test::FakeClock>();
        // Fetched before the view is moved into the presenter; afterwards this shared state is the
        // test's only way to tick the clock.
        auto clock = clockView->state();
        const auto presenter = c.make(world, std::move(clockView));
        auto& player = world.player();
        EXPECT_FALSE(clock->listenersNeedTicks()) << "built while nothing plays";

        // No tick happens between these writes and the check, so the answer has to come from
        // comparing the player with what was last shown, not from something remembered at a tick.
        player.playing = true;
        player.position = 0.25f;
        EXPECT_TRUE(clock->listenersNeedTicks()) << "the player started";
        // Brings the view up to 0.25. Moving the player to 0.5 then leaves a position view behind
        // again, while the play button, the edit lock and the key lights already show all they
        // need.
        clock->tick();
        player.position = 0.5f;
        EXPECT_EQ(clock->listenersNeedTicks(), c.followsPosition) << "it plays on";

        // Stopping also puts the position back to 0, so views of the position and views of the
        // playing state both lag by one tick.
        player.playing = false;
        player.position = 0.0f;
        EXPECT_TRUE(clock->listenersNeedTicks()) << "it stopped; the view still shows it playing";
        clock->tick();
        EXPECT_FALSE(clock->listenersNeedTicks()) << "the view shows it stopped";

        // Paused: whatever a view shows of the pause, one tick shows it.
        player.position = 0.5f;
        // Nothing is checked before this tick, because the cases differ there: a view of the
        // position may lag after the jump to 0.5, while one that shows only whether the player
        // sounds need not.
        clock->tick();
        EXPECT_FALSE(clock->listenersNeedTicks()) << "paused and shown";
    }
}

// A paused top-view playhead follows an edit of the motion: the edit wakes
// its clock.
TEST(PollingPresenters, AMotionEditWakesThePausedPlayheadsClock) {
    PollingWorld world;
    auto clockView = std::make_unique<test::FakeClock>();
    auto clock = clockView->state();
    const auto presenter = world.factory.createPlayheadPresenter(
        std::make_unique<test::FakePlayhead>(), std::move(clockView), world.player(),
        world.gesture.getMotionValue());
    world.player().position = 0.5f;
    // Lets the playhead show the paused position first, so that the edit below is the only thing
    // left that could wake the clock.
    clock->tick();
    // The count is compared with this value and not with zero, since building the presenter or the
    // first tick may already have woken the clock.
    const int wakes = clock->wakes;
    world.gesture.getMotionValue().set({{0.0f, 0.0f}, {0.5f, 0.9f}, {1.0f, 1.0f}});
    // Exactly one more: a single edit must not wake the clock twice.
    EXPECT_EQ(clock->wakes, wakes + 1);
}

// The meters need ticks while the output has a level and while a shown
// level falls back to nothing.
TEST(PollingPresenters, TheMetersNeedTicksWhileALevelShowsOrComes) {
    Factory factory;
    test::FakeOutputLevel level;
    auto clockView = std::make_unique<test::FakeClock>();
    auto clock = clockView->state();
    const auto presenter = factory.createMasterLevelPresenter(
        std::make_unique<test::FakeLevelIndicator>(), std::make_unique<test::FakeLevelIndicator>(),
        std::move(clockView), level);
    EXPECT_FALSE(clock->listenersNeedTicks()) << "silence";
    // Only the second peak is raised, so a presenter that looked at the first channel alone would
    // fail the next check.
    level.peaks[1] = 0.5f;
    EXPECT_TRUE(clock->listenersNeedTicks()) << "the right channel sounds";
    clock->tick();
    level.peaks[1] = 0.0f;
    int ticks = 0;
    // The limit of 1000 ends the loop if the level never comes to rest. The last expectation then
    // fails and the test does not hang.
    while (clock->listenersNeedTicks() && ticks < 1000) {
        clock->tick();
        ++ticks;
    }
    // One tick would mean that the meter dropped from 0.5 straight to nothing.
    EXPECT_GT(ticks, 1) << "the shown level falls over several ticks";
    EXPECT_FALSE(clock->listenersNeedTicks()) << "and then rests";
}

} // namespace
} // namespace tk::qel::core
