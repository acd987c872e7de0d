/*
 * These tests check the transport controls of the gesture editor: play and stop buttons, the time
 * label, the playheads on the path and time axis, and the two markers of a stereo sound. Clicks go
 * straight to the player, but nothing comes back directly: apart from values such as duration and
 * sound, the presenters read the player when their clock ticks. The fake player only records
 * calls, so a test sets its playing flag and position by hand and then ticks. Each presenter owns
 * its view and clock, and destroying it must end all updates.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/curves/Curves.h"
#include "core/curves/RoomCoordinates.h"
#include "core/factory/IGestureEditorFactory.h"
#include "core/model/gesture/Gesture.h"
#include "core/model/room/Room.h"
#include "core/values/IPresenter.h"
#include "core/values/Value.h"
#include "support/engine/FakeSamplePlayer.h"
#include "support/platform/FakeClock.h"
#include "support/platform/FakeJsonSerializer.h"
#include "support/views/FakeButton.h"
#include "support/views/FakeEnableable.h"
#include "support/views/FakeLabel.h"
#include "support/views/FakePlayhead.h"
#include "support/views/FakeStereoPlayhead.h"

namespace tk::qel::core {
namespace {

using test::FakeSamplePlayer;

// A player may report this as its position. Comparisons with it are false, so a plain range check
// would let it through.
const float notANumber = std::numeric_limits<float>::quiet_NaN();

TEST(PlayButtonEnablePresenterTest, ThePlayButtonIsEnabledExactlyWhileTheGestureHasASound) {
    Value<std::string> soundfile("");
    auto view = std::make_unique<test::FakeEnableable>();
    auto button = view->state();
    auto presenter =
        gestureEditorFactory().createPlayButtonEnablePresenter(std::move(view), soundfile);
    soundfile.set("a1b2.wav");
    soundfile.set("c3d4.wav");
    soundfile.set("");
    presenter.reset();
    soundfile.set("e5f6.wav");
    // The second file name pushes true again although the button is already enabled, and the name
    // set after the reset pushes nothing.
    EXPECT_EQ(button->enabledCalls, (std::vector<bool>{false, true, true, false}));
}

TEST(PlayButtonPresenterTest, AClickTogglesThePlayerAndTheButtonFollowsThePlayerAtEveryTick) {
    FakeSamplePlayer player;
    auto view = std::make_unique<test::FakeButton>();
    auto clock = std::make_unique<test::FakeClock>();
    auto button = view->state();
    auto ticks = clock->state();
    auto presenter =
        gestureEditorFactory().createPlayButtonPresenter(std::move(view), std::move(clock), player);
    EXPECT_EQ(button->toggleStates, std::vector<bool>{false});

    button->click();
    EXPECT_EQ(player.calls, std::vector<FakeSamplePlayer::Call>{FakeSamplePlayer::Call::Toggle});
    // The click asks the player and leaves the button as it was. The button turns only when a tick
    // finds the player playing, so it cannot show a start that did not happen.
    EXPECT_EQ(button->toggleStates.size(), 1u);

    player.playing = true;
    ticks->tick();
    ticks->tick();
    player.playing = false; // the clip ended by itself
    ticks->tick();
    // Each tick pushes, even without a change: one false from construction, two true while
    // playing, and false once the clip has ended.
    EXPECT_EQ(button->toggleStates, (std::vector<bool>{false, true, true, false}));

    presenter.reset();
    EXPECT_TRUE(ticks->destroyed);
    EXPECT_TRUE(button->destroyed);
    // The state outlives the deleted view and can still be clicked, but nobody listens any more,
    // so the player gets no second call.
    button->click();
    EXPECT_EQ(player.calls.size(), 1u);
}

TEST(StopButtonPresenterTest, AClickStopsThePlayerAndTheButtonIsNeverChanged) {
    FakeSamplePlayer player;
    auto view = std::make_unique<test::FakeButton>();
    auto button = view->state();
    auto presenter = gestureEditorFactory().createStopButtonPresenter(std::move(view), player);
    button->click();
    EXPECT_EQ(player.calls, std::vector<FakeSamplePlayer::Call>{FakeSamplePlayer::Call::Stop});
    // Not even construction pushes a state to this button.
    EXPECT_TRUE(button->toggleStates.empty());
    EXPECT_TRUE(button->enabledCalls.empty());
    presenter.reset();
    EXPECT_EQ(button->listeners.size(), 0u);
}

struct TimeCase {
    // The position is a fraction of the duration, not a time in seconds.
    float duration;
    float position;
    const char* text;
};

TEST(TransportTimePresenterTest, TheTimeReadsPositionAndLengthInMinutesSecondsAndHundredths) {
    // Position times duration gives the left time, so 0.5 of 4.8 seconds reads 02.40. Rounding to
    // hundredths comes before the split into minutes: 59.996 becomes 60.00 and carries to
    // 01:00.00. Minutes are padded to two digits but may take more, as 6000 seconds read
    // 100:00.00. Negative and NaN inputs count as zero. With an infinite duration, zero times
    // infinity is NaN, and the left time still reads zero.
    const TimeCase cases[] = {
        {0.0f, 0.0f, "00:00.00 / 00:00.00"},
        {4.8f, 0.5f, "00:02.40 / 00:04.80"},
        {125.456f, 0.0f, "00:00.00 / 02:05.46"},
        {4.8f, 1.0f, "00:04.80 / 00:04.80"},
        {59.996f, 1.0f, "01:00.00 / 01:00.00"},
        {0.004f, 1.0f, "00:00.00 / 00:00.00"},
        {0.005f, 1.0f, "00:00.01 / 00:00.01"},
        {6000.0f, 0.25f, "25:00.00 / 100:00.00"},
        {-3.0f, 0.5f, "00:00.00 / 00:00.00"},
        {4.0f, -0.25f, "00:00.00 / 00:04.00"},
        {4.0f, notANumber, "00:00.00 / 00:04.00"}, // a player without a clip may report NaN
        {notANumber, 0.5f, "00:00.00 / 00:00.00"},
        {std::numeric_limits<float>::infinity(), 0.0f, "00:00.00 / 768614336404564:39.04"},
    };
    for (const TimeCase& c : cases) {
        FakeSamplePlayer player;
        player.position = c.position;
        Value<float> duration(c.duration);
        auto view = std::make_unique<test::FakeLabel>();
        auto label = view->state();
        auto presenter = gestureEditorFactory().createTransportTimePresenter(
            std::move(view), std::make_unique<test::FakeClock>(), player, duration);
        // The clock of this case never ticks, so the only text is the one written at construction.
        ASSERT_EQ(label->texts.size(), 1u);
        EXPECT_EQ(label->texts[0], c.text)
            << "duration " << c.duration << ", position " << c.position;
    }
}

TEST(TransportTimePresenterTest, TheTimeIsUpdatedOnEveryTickAndEveryChangeOfTheDuration) {
    FakeSamplePlayer player;
    Value<float> duration(2.0f);
    auto view = std::make_unique<test::FakeLabel>();
    auto clock = std::make_unique<test::FakeClock>();
    auto label = view->state();
    auto ticks = clock->state();
    auto presenter = gestureEditorFactory().createTransportTimePresenter(
        std::move(view), std::move(clock), player, duration);
    // Moving the player writes nothing by itself. The label changes at the next tick.
    player.position = 0.5f;
    ticks->tick();
    ticks->tick();
    duration.set(4.0f);
    presenter.reset();
    duration.set(8.0f);
    ticks->tick();
    // Half of 2 seconds reads 01.00 at both ticks. The new duration of 4 then gives 02.00 at once,
    // without a tick, and nothing follows the reset.
    EXPECT_EQ(label->texts,
              (std::vector<std::string>{"00:00.00 / 00:02.00", "00:01.00 / 00:02.00",
                                        "00:01.00 / 00:02.00", "00:02.00 / 00:04.00"}));
}

// At half time this curve is at 0.8, which keeps the path marker and the time marker apart.
const std::vector<MotionNode> transportEasedMotion{{0.0f, 0.0f}, {0.5f, 0.8f}, {1.0f, 1.0f}};

// The path and time-axis playheads of the editor, over one player.
class PlayheadPresentersTest : public ::testing::Test {
protected:
    // Each playhead gets its own clock, because a presenter takes ownership of the clock it is
    // given. Only the player is shared.
    PlayheadPresentersTest() {
        const IGestureEditorFactory& factory = gestureEditorFactory();
        auto pathView = std::make_unique<test::FakePlayhead>();
        auto timeView = std::make_unique<test::FakePlayhead>();
        auto clock = std::make_unique<test::FakeClock>();
        auto timeClock = std::make_unique<test::FakeClock>();
        path = pathView->state();
        time = timeView->state();
        ticks = clock->state();
        timeTicks = timeClock->state();
        pathPresenter =
            factory.createPlayheadPresenter(std::move(pathView), std::move(clock), player, motion);
        timePresenter = factory.createMotionPlayheadPresenter(std::move(timeView),
                                                              std::move(timeClock), player);
    }

    // Ticks both clocks, so the two markers are compared at the same player position.
    void tick() {
        ticks->tick();
        timeTicks->tick();
    }

    // Player and motion are declared before the presenters, so they are destroyed after them.
    FakeSamplePlayer player;
    Value<std::vector<MotionNode>> motion{transportEasedMotion};
    std::shared_ptr<test::FakePlayheadState> path;
    std::shared_ptr<test::FakePlayheadState> time;
    std::shared_ptr<test::FakeClock::State> ticks;
    std::shared_ptr<test::FakeClock::State> timeTicks;
    std::unique_ptr<IPresenter> pathPresenter;
    std::unique_ptr<IPresenter> timePresenter;
};

TEST_F(PlayheadPresentersTest, AnIdlePlayerHidesBothMarkersFromTheStart) {
    // Construction pushes position zero and hides the marker, without waiting for a first tick.
    EXPECT_EQ(path->positions, std::vector<float>{0.0f});
    EXPECT_EQ(path->enabledCalls, std::vector<bool>{false});
    EXPECT_EQ(time->positions, std::vector<float>{0.0f});
    EXPECT_EQ(time->enabledCalls, std::vector<bool>{false});
}

TEST_F(PlayheadPresentersTest, PlayingMovesThePathMarkerAlongTheMotionAndTheTimeMarkerAlongTime) {
    player.playing = true;
    tick();
    // The position is still zero here, so playing alone is enough to show the markers.
    EXPECT_TRUE(path->shown());
    EXPECT_TRUE(time->shown());
    EXPECT_EQ(path->positions.back(), 0.0f);

    player.position = 0.5f;
    tick();
    // The path marker takes the position through the motion curve, where 0.5 becomes 0.8. The time
    // marker takes it unchanged.
    EXPECT_EQ(path->positions.back(), 0.8f);
    EXPECT_EQ(time->positions.back(), 0.5f);
    EXPECT_TRUE(path->shown());
}

TEST_F(PlayheadPresentersTest, APauseKeepsTheMarkersWhereTheyStoppedAndAStopHidesThem) {
    player.playing = true;
    player.position = 0.25f;
    tick();
    // A pause differs from a stop only in the position, which stays above zero at 0.25 and keeps
    // the markers visible.
    player.playing = false; // paused
    tick();
    EXPECT_EQ(path->positions.back(), sampleMotion(transportEasedMotion, 0.25f));
    EXPECT_TRUE(path->shown());
    EXPECT_TRUE(time->shown());

    // Neither playing nor above zero, so both markers are hidden.
    player.position = 0.0f; // stopped and rewound
    tick();
    EXPECT_FALSE(path->shown());
    EXPECT_FALSE(time->shown());
}

TEST_F(PlayheadPresentersTest, APlayerWithoutAClipHidesTheMarkersAtTheStartEvenWhenItReportsNaN) {
    player.position = notANumber;
    tick();
    // NaN is turned into zero before it is pushed, so the markers wait at the start and count as
    // stopped.
    EXPECT_EQ(path->positions.back(), 0.0f);
    EXPECT_EQ(time->positions.back(), 0.0f);
    EXPECT_FALSE(path->shown());
    EXPECT_FALSE(time->shown());
}

TEST_F(PlayheadPresentersTest, TheMotionCurveIsReadAtEveryTickAndDestroyedPresentersPushNothing) {
    player.playing = true;
    player.position = 0.5f;
    // No push is expected from the change itself. The next tick reads the new curve, where half
    // time is half way, so 0.5 stays 0.5 instead of the 0.8 of the eased curve.
    motion.set(makeInitialMotion());
    tick();
    EXPECT_EQ(path->positions.back(), 0.5f);

    const std::size_t pushes = path->positions.size();
    pathPresenter.reset();
    timePresenter.reset();
    EXPECT_TRUE(path->destroyed && time->destroyed && ticks->destroyed && timeTicks->destroyed);
    // The clock states are still there to be ticked after the clocks are gone, and the tick must
    // find no listener.
    tick();
    EXPECT_EQ(path->positions.size(), pushes);
}

// A gesture moving from the listener's left to the right over a mono and a
// stereo sample of the room.
class StereoPlayheadPresenterTest : public ::testing::Test {
protected:
    StereoPlayheadPresenterTest() {
        // The three sizes differ, so swapping width, height and depth in the conversion would
        // change the result.
        room.getWidthValue().set(8.0f);
        room.getHeightValue().set(3.0f);
        room.getDepthValue().set(6.0f);
        room.addSample({"rain.wav", 48000.0f, "stereo.wav", 2});
        room.addSample({"voice.wav", 48000.0f, "mono.wav", 1});
        const TrajectoryPoint left{-0.5f, 0.0f, -0.5f};
        const TrajectoryPoint right{0.5f, 0.0f, -0.5f};
        gesture.getTrajectoryValue().set({{left, left, left}, {right, right, right}});
        // The width is 60 degrees at both ends, so it is 60 wherever the player stands.
        gesture.getStereoWidthValue().set({{0.0f, 60.0f}, {1.0f, 60.0f}});
        // The gesture is complete before the presenter is built, so the false from construction
        // comes from the idle player and not from a missing sound.
        gesture.getSoundfileValue().set("stereo.wav");
        auto view = std::make_unique<test::FakeStereoPlayhead>();
        auto clock = std::make_unique<test::FakeClock>();
        markers = view->state();
        ticks = clock->state();
        presenter = gestureEditorFactory().createStereoPlayheadPresenter(
            std::move(view), std::move(clock), player, gesture, room);
    }

    FakeSamplePlayer player;
    Room room{std::make_unique<test::FakeJsonSerializer>()};
    Gesture gesture{"Rain", 66};
    std::shared_ptr<test::FakeStereoPlayheadState> markers;
    std::shared_ptr<test::FakeClock::State> ticks;
    std::unique_ptr<IPresenter> presenter;
};

TEST_F(StereoPlayheadPresenterTest,
       ASpreadStereoGestureShowsItsTwoChannelsWhereTheyAreWhilePlaying) {
    EXPECT_EQ(markers->enabledCalls, std::vector<bool>{false});
    player.playing = true;
    player.position = 0.5f;
    ticks->tick();
    ASSERT_TRUE(markers->shown());
    // The hidden state at construction pushed no position, so the first pair comes from this tick.
    ASSERT_EQ(markers->positions.size(), 1u);

    // The gesture keeps its initial motion, which maps 0.5 to 0.5, so the path can be sampled at
    // the player's position directly.
    const TrajectoryPoint centre = sampleTrajectory(gesture.getTrajectoryRaster(), 0.5f);
    // The expected pair is made the long way: the centre is spread by 60 degrees in the room's own
    // measures, and each channel is then brought back to the normalised form that the view takes.
    const auto [left, right] = toStereoRoomPosition(centre, 60.0f, 8.0f, 3.0f, 6.0f);
    EXPECT_EQ(markers->positions[0].first, toNormalizedPosition(left, 8.0f, 3.0f, 6.0f));
    EXPECT_EQ(markers->positions[0].second, toNormalizedPosition(right, 8.0f, 3.0f, 6.0f));
    // This checks the sides without the conversion functions: the first marker lies left of the
    // centre and the second right of it.
    EXPECT_LT(markers->positions[0].first.x, centre.x);
    EXPECT_GT(markers->positions[0].second.x, centre.x);
}

TEST_F(StereoPlayheadPresenterTest, TheMarkersAreHiddenForAMonoSoundANarrowWidthAndAStoppedPlayer) {
    player.playing = true;
    player.position = 0.5f;
    // The player is playing with a spread width here, so the mono sound alone is the reason to
    // hide.
    gesture.getSoundfileValue().set("mono.wav");
    ticks->tick();
    gesture.getSoundfileValue().set("stereo.wav");
    // The sound is stereo again and the player still plays, so now the zero width is the reason:
    // both channels would fall on one point.
    gesture.getStereoWidthValue().set({{0.0f, 0.0f}, {1.0f, 0.0f}});
    ticks->tick();
    gesture.getStereoWidthValue().set({{0.0f, 0.0f}, {1.0f, 30.0f}});
    player.playing = false;
    player.position = 0.0f;
    ticks->tick();
    player.position = notANumber;
    ticks->tick();
    // The first false is from construction and the other four are from the ticks. Hidden markers
    // are not moved either, so no position is ever pushed.
    EXPECT_EQ(markers->enabledCalls, (std::vector<bool>{false, false, false, false, false}));
    EXPECT_TRUE(markers->positions.empty());
}

TEST_F(StereoPlayheadPresenterTest,
       PressingStopTurnsThePlayButtonOffAndHidesEveryMarkerAtTheNextTick) {
    auto stopView = std::make_unique<test::FakeButton>();
    auto playView = std::make_unique<test::FakeButton>();
    auto playClock = std::make_unique<test::FakeClock>();
    auto stop = stopView->state();
    auto play = playView->state();
    auto playTicks = playClock->state();
    const IGestureEditorFactory& factory = gestureEditorFactory();
    // All three presenters share one player, which is the only way a press of stop can reach the
    // play button and the markers.
    auto stopPresenter = factory.createStopButtonPresenter(std::move(stopView), player);
    auto playPresenter =
        factory.createPlayButtonPresenter(std::move(playView), std::move(playClock), player);
    player.playing = true;
    // The position is above zero, so the markers would stay after a mere pause. Both the flag and
    // the position must change to hide them.
    player.position = 0.4f;
    ticks->tick();
    playTicks->tick();
    ASSERT_TRUE(markers->shown());
    ASSERT_TRUE(play->toggleStates.back());

    // The click only records the call, so the player's new state has to be set by hand below.
    stop->click();
    ASSERT_EQ(player.calls.back(), FakeSamplePlayer::Call::Stop);
    player.playing = false; // what the engine publishes after the stop
    player.position = 0.0f;
    ticks->tick();
    playTicks->tick();
    EXPECT_FALSE(markers->shown());
    EXPECT_FALSE(play->toggleStates.back());
}

TEST_F(StereoPlayheadPresenterTest, ADestroyedPresenterDeletesItsViewAndClock) {
    presenter.reset();
    EXPECT_TRUE(markers->destroyed);
    EXPECT_TRUE(ticks->destroyed);
    // The clock's state remains and must hold no listener that points to the destroyed presenter.
    EXPECT_EQ(ticks->listenerCount(), 0u);
}

} // namespace
} // namespace tk::qel::core
