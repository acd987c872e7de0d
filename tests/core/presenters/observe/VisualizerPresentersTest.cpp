/*
 * Checks what the observe view is told on each clock tick about the gestures that are sounding,
 * and how a room's size reaches its visual. The fixture builds a room with two gestures and keeps
 * the shared states of the fake view and clock. A test marks a key's player as playing at a
 * position, ticks the clock and reads the newest list the view received. Expected positions and
 * levels come from the same curve, room and meter functions the application offers, so the tests
 * check which inputs the presenter combines. The presenter compares ticks with one another, so the
 * number of ticks in a test matters.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/curves/Curves.h"
#include "core/curves/RoomCoordinates.h"
#include "core/engine/IClipLevelMeter.h"
#include "core/factory/IModelFactory.h"
#include "core/factory/IObserveFactory.h"
#include "core/model/gesture/Gesture.h"
#include "core/model/gesture/GestureColors.h"
#include "core/model/room/Room.h"
#include "core/model/sound/AudioClip.h"
#include "core/values/IPresenter.h"
#include "core/values/Value.h"
#include "support/core/Clips.h"
#include "support/engine/FakeKeyedSamplePlayers.h"
#include "support/platform/FakeClock.h"
#include "support/platform/FakeJsonSerializer.h"
#include "support/views/FakeRoomVisual.h"
#include "support/views/FakeTrajectoryVisualizer.h"

namespace tk::qel::core {
namespace {

// One second at 48 kHz: `first` for the first half, `second` for the rest.
std::vector<float> halves(float first, float second) {
    // The jump at sample 24000 lies at position 0.5, so 0.25 is well inside the first value and
    // 0.75 well inside the second.
    std::vector<float> samples(48000, first);
    std::fill(samples.begin() + 24000, samples.end(), second);
    return samples;
}

// A room of 10 × 4 × 8 m with a mono gesture "Owl" on key 70 and a stereo
// gesture "Rain" on key 60, in that order, and the observe view's presenter
// over the 128 key players.
class GestureTrajectoryVisualizerPresenterTest : public ::testing::Test {
protected:
    GestureTrajectoryVisualizerPresenterTest() {
        room.getWidthValue().set(10.0f);
        room.getHeightValue().set(4.0f);
        room.getDepthValue().set(8.0f);
        room.addSample({"voice.wav", 48000.0f, "mono.wav", 1});
        room.addSample({"rain.wav", 48000.0f, "stereo.wav", 2});
        room.addGesture("Owl", 70);
        room.addGesture("Rain", 60);
        const TrajectoryPoint a{-0.5f, 0.0f, -0.5f};
        const TrajectoryPoint b{0.5f, 0.5f, 0.5f};
        // The path runs from a to b, two different corners, so that a wrong position along it
        // gives a wrong point in the room.
        owl().getTrajectoryValue().set({{a, a, a}, {b, b, b}});
        owl().getSoundfileValue().set("mono.wav");
        owl().setAudioCache(test::sharedClipOf({halves(1.0f, 0.0f)}));
        rain().getSoundfileValue().set("stereo.wav");
        rain().getStereoWidthValue().set({{0.0f, 90.0f}, {1.0f, 90.0f}});
        // The two channels differ in loudness so that swapped levels would be noticed.
        rain().setAudioCache(test::sharedClipOf({halves(0.1f, 0.1f), halves(0.5f, 0.5f)}));

        auto view = std::make_unique<test::FakeTrajectoryVisualizer>();
        auto clock = std::make_unique<test::FakeClock>();
        // The states are taken before the view and clock are moved into the presenter, since the
        // pointers are empty afterwards.
        scene = view->state();
        ticks = clock->state();
        presenter = observeFactory().createGestureTrajectoryVisualizerPresenter(
            std::move(view), std::move(clock), room, players);
    }

    Gesture& owl() { return room.getGesture(0); }
    Gesture& rain() { return room.getGesture(1); }
    test::FakeSamplePlayer& playerOf(Gesture& gesture) {
        // The player is looked up by the gesture's current key, and at() throws for a key that has
        // no player.
        return players.players.at(static_cast<std::size_t>(gesture.getKeyValue().get()));
    }
    // The position is a fraction of the sound and stays where it is put, so repeated ticks see the
    // same moment until a test changes it.
    void play(Gesture& gesture, float position) {
        playerOf(gesture).playing = true;
        playerOf(gesture).position = position;
    }
    // One level per channel as the meter reads the gesture's dry clip.
    std::vector<float> meterLevels(Gesture& gesture, float position) const {
        // Needs a gesture with a dry clip, because the cache pointer is dereferenced unchecked.
        return meter->displayLevels(*gesture.getAudioCache(), position,
                                    gesture.getMixer().getGainValue().get());
    }
    // Reads the newest list, so the view must have received at least one before this is called.
    const VisualizedGesture& shown(std::size_t index) const {
        return scene->gestureLists.back().at(index);
    }

    Room room{std::make_unique<test::FakeJsonSerializer>()};
    test::FakeKeyedSamplePlayers players;
    std::unique_ptr<IClipLevelMeter> meter = modelFactory().createClipLevelMeter();
    std::shared_ptr<test::FakeTrajectoryVisualizerState> scene;
    std::shared_ptr<test::FakeClock::State> ticks;
    // Declared last and therefore destroyed first, while the room and players it was built over
    // still exist.
    std::unique_ptr<IPresenter> presenter;
};

TEST_F(GestureTrajectoryVisualizerPresenterTest,
       ASilentRoomSendsNothingUntilAGestureSoundsAndTheEmptyListOnceAtTheEnd) {
    ticks->tick();
    ticks->tick();
    EXPECT_TRUE(scene->gestureLists.empty());

    play(owl(), 0.25f);
    ticks->tick();
    ASSERT_EQ(scene->gestureLists.size(), 1u);
    ticks->tick(); // the same record again: nothing new
    EXPECT_EQ(scene->gestureLists.size(), 1u);

    // The view has to learn that the last gesture stopped, so one empty list is sent. The second
    // silent tick adds none, which leaves two lists in all.
    playerOf(owl()).playing = false;
    ticks->tick();
    ticks->tick();
    ASSERT_EQ(scene->gestureLists.size(), 2u);
    EXPECT_TRUE(scene->gestureLists.back().empty());
}

TEST_F(GestureTrajectoryVisualizerPresenterTest,
       AMonoGestureIsShownOnItsPathWithItsMonoLevelAndNoStereoPart) {
    // This motion maps time 0..1 to path 0..0.5, so a sound at 0.5 is at 0.25 along the
    // trajectory. The position is compared at 0.25 below, while the level is still metered at 0.5.
    owl().getMotionValue().set({{0.0f, 0.0f}, {1.0f, 0.5f}});
    play(owl(), 0.5f);
    ticks->tick();
    ASSERT_EQ(scene->gestureLists.back().size(), 1u);
    const VisualizedGesture& record = shown(0);
    const TrajectoryRaster& raster = owl().getTrajectoryRaster();
    EXPECT_EQ(record.path, makeTrajectoryLine(raster, 10.0f, 4.0f, 8.0f));
    EXPECT_EQ(record.position, toRoomPosition(sampleTrajectory(raster, 0.25f), 10.0f, 4.0f, 8.0f));
    EXPECT_EQ(record.name, "Owl");
    EXPECT_EQ(record.colour, gestureDisplayColor(owl().getColorValue().get(), 70));
    EXPECT_EQ(record.level, meterLevels(owl(), 0.5f).at(0));
    EXPECT_FALSE(record.stereo.has_value());
}

TEST_F(GestureTrajectoryVisualizerPresenterTest,
       ASpreadStereoGestureShowsBothChannelsWithTheirLevels) {
    // Rain keeps its initial motion, so position 0.25 in the sound is also 0.25 along the path.
    play(rain(), 0.25f);
    ticks->tick();
    const VisualizedGesture& record = shown(0);
    const std::vector<float> levels = meterLevels(rain(), 0.25f);
    ASSERT_EQ(levels.size(), 2u);
    ASSERT_TRUE(record.stereo.has_value());
    EXPECT_EQ(record.stereo->leftLevel, levels[0]);
    EXPECT_EQ(record.stereo->rightLevel, levels[1]);
    EXPECT_EQ(record.level, levels[1]);
    // Makes sure the channels really differ; with equal levels the checks above could not tell
    // left from right.
    EXPECT_GT(levels[1], levels[0]);
    const auto [left, right] = toStereoRoomPosition(
        sampleTrajectory(rain().getTrajectoryRaster(), 0.25f), 90.0f, 10.0f, 4.0f, 8.0f);
    EXPECT_EQ(record.stereo->leftPosition, left);
    EXPECT_EQ(record.stereo->rightPosition, right);
}

TEST_F(GestureTrajectoryVisualizerPresenterTest,
       AStereoGestureWhoseWidthIsZeroIsOneSourceWithoutAStereoPart) {
    // The sound still has two channels; the width alone decides whether a stereo part is shown.
    // The single level remains that of channel 1, the louder one.
    rain().getStereoWidthValue().set(makeInitialStereoWidth());
    play(rain(), 0.25f);
    ticks->tick();
    EXPECT_FALSE(shown(0).stereo.has_value());
    EXPECT_EQ(shown(0).level, meterLevels(rain(), 0.25f).at(1));
}

TEST_F(GestureTrajectoryVisualizerPresenterTest,
       TwoSoundingGesturesAppearInTheRoomsOrderNotTheKeysOrder) {
    // Rain is started first and has the lower key, so neither starting order nor key order would
    // put Owl in front.
    play(rain(), 0.1f);
    play(owl(), 0.1f);
    ticks->tick();
    ASSERT_EQ(scene->gestureLists.back().size(), 2u);
    EXPECT_EQ(shown(0).name, "Owl");
    EXPECT_EQ(shown(1).name, "Rain");
}

TEST_F(GestureTrajectoryVisualizerPresenterTest, ALevelRisesAtOnceAndFallsByAThirtiethPerTick) {
    play(owl(), 0.25f); // in the loud half
    ticks->tick();
    const float loud = shown(0).level;
    ASSERT_EQ(loud, meterLevels(owl(), 0.25f).at(0));
    // Leaves room for two falls of 1/30 each without reaching zero.
    ASSERT_GT(loud, 0.9f);

    playerOf(owl()).position = 0.75f; // in the silent half
    // The meter itself reads silence here, so whatever level the view still gets is the falling
    // remainder of the loud one.
    ASSERT_EQ(meterLevels(owl(), 0.75f).at(0), 0.0f);
    ticks->tick();
    EXPECT_EQ(shown(0).level, loud - 1.0f / 30.0f);
    ticks->tick();
    // Written as two subtractions, not as one of 2/30, because the comparison is exact and float
    // rounding could differ.
    EXPECT_EQ(shown(0).level, (loud - 1.0f / 30.0f) - 1.0f / 30.0f);

    playerOf(owl()).position = 0.25f;
    ticks->tick();
    EXPECT_EQ(shown(0).level, loud);
}

TEST_F(GestureTrajectoryVisualizerPresenterTest,
       AGestureStoppedAndRestartedStartsFromItsFreshLevel) {
    play(owl(), 0.25f);
    ticks->tick();
    playerOf(owl()).playing = false;
    // The presenter learns of the stop by polling, so this tick is needed for it to drop the old
    // level. Without it the restart would continue falling from the loud value instead of showing
    // 0.
    ticks->tick();
    play(owl(), 0.75f);
    ticks->tick();
    EXPECT_EQ(shown(0).level, 0.0f);
}

TEST_F(GestureTrajectoryVisualizerPresenterTest,
       AGestureWithoutADryClipSoundsAtLevelZeroAndAKeyOutsideTheKeyboardIsSkipped) {
    owl().setAudioCache(nullptr);
    // Key 200 has no player. Rain must be passed over without disturbing Owl, which is still
    // listed, at level 0 for want of a clip.
    rain().getKeyValue().set(200);
    play(owl(), 0.5f);
    ticks->tick();
    ASSERT_EQ(scene->gestureLists.back().size(), 1u);
    EXPECT_EQ(shown(0).level, 0.0f);
}

TEST_F(GestureTrajectoryVisualizerPresenterTest,
       ADestroyedPresenterDeletesItsViewAndClockAndPollsNoMore) {
    play(owl(), 0.25f);
    ticks->tick();
    presenter.reset();
    EXPECT_TRUE(scene->destroyed);
    EXPECT_TRUE(ticks->destroyed);
    // Removing the gesture and ticking again shows that nothing polls the room once the presenter
    // is gone.
    room.removeGesture(0);
    ticks->tick();
    EXPECT_EQ(scene->gestureLists.size(), 1u);
}

TEST(RoomVisualPresenterTest, AnyChangeOfTheRoomSizeResendsWidthHeightAndDepthInThatOrder) {
    Value<float> width(12.0f);
    Value<float> height(3.0f);
    Value<float> depth(9.0f);
    auto view = std::make_unique<test::FakeRoomVisual>();
    auto visual = view->state();
    auto presenter =
        observeFactory().createRoomVisualPresenter(std::move(view), width, height, depth);
    height.set(4.5f);
    // After the reset the depth change must send nothing. The six calls below are three from
    // construction and three from the change of height.
    presenter.reset();
    depth.set(1.0f);

    using D = test::RoomVisualCall::Dimension;
    EXPECT_EQ(visual->calls, (std::vector<test::RoomVisualCall>{{D::Width, 12.0f},
                                                                {D::Height, 3.0f},
                                                                {D::Depth, 9.0f},
                                                                {D::Width, 12.0f},
                                                                {D::Height, 4.5f},
                                                                {D::Depth, 9.0f}}));
}

} // namespace
} // namespace tk::qel::core
