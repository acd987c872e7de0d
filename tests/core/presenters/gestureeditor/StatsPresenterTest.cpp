/*
 * Checks the four text rows of a gesture's statistics: path length, travel, speed and centroid.
 * The presenter is built over a real gesture and three room dimensions, and each test changes
 * those inputs and reads the strings the fake display collected. A normalised coordinate times
 * half the room's dimension gives metres, which is how the expected numbers come about. Tests that
 * need special inputs from the start set them before calling `build`.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "core/curves/GestureStatistics.h"
#include "core/factory/IGestureEditorFactory.h"
#include "core/model/gesture/Gesture.h"
#include "core/model/sound/AudioClip.h"
#include "core/values/IPresenter.h"
#include "core/values/Value.h"
#include "support/views/FakeStatsDisplay.h"

namespace tk::qel::core {
namespace {

// All three points of the node coincide, so a path between two such nodes is a straight line whose
// length can be worked out by hand.
TrajectoryNode nodeAt(float x, float y, float z) {
    const TrajectoryPoint p{x, y, z};
    return {p, p, p};
}

class StatsPresenterTest : public ::testing::Test {
protected:
    // Not part of the constructor, so that a test can prepare the gesture and the room first. The
    // presenter writes its first rows here.
    void build() {
        presenter = gestureEditorFactory().createStatsPresenter(
            display, gesture.getTrajectoryRaster(), gesture.getTrajectoryValue(),
            gesture.getMotionValue(), gesture.getAudioDurationValue(), width, height, depth);
    }

    const test::FakeStatsDisplayState& shown() const { return *display.state(); }

    Gesture gesture{"Swift", 60};
    // Room dimensions in metres. They, the gesture and the display are declared before the
    // presenter, which therefore goes first and never outlives what it refers to.
    Value<float> width{12.0f};
    Value<float> height{3.0f};
    Value<float> depth{12.0f};
    test::FakeStatsDisplay display;
    std::unique_ptr<IPresenter> presenter;
};

TEST_F(StatsPresenterTest, TheDefaultGestureInATwelveMetreRoomStandsThreeMetresInFront) {
    build();
    EXPECT_EQ(shown().pathLengths, std::vector<std::string>{"0.0 m"});
    EXPECT_EQ(shown().travels, std::vector<std::string>{"0.0 m / 0.0 m"});
    EXPECT_EQ(shown().speeds, std::vector<std::string>{"0.0 / 0.0 m/s"});
    EXPECT_EQ(shown().centroids, std::vector<std::string>{"0.0 m right, 3.0 m front"});
    // One letter for each row in the order of the calls, so building writes each row exactly once.
    EXPECT_EQ(shown().callOrder, "ptsc");
}

TEST_F(StatsPresenterTest, TheRowsShowTheStatisticsOfTheGesturesMovement) {
    // Across a 12 m room, x from -0.5 to 0.5 is 1.0 times 6 m, or 6.0 m. The rise of 1.0 times
    // half of 3 m gives the travel of 1.5 m; it is not in the path length, which would otherwise
    // read 6.2 m.
    gesture.getTrajectoryValue().set({nodeAt(-0.5f, 0.0f, -0.5f), nodeAt(0.5f, 1.0f, -0.5f)});
    // 96000 samples at 48 kHz last 2 s, so 6 m make the 3.0 m/s expected below.
    gesture.setAudioCache(makeSharedAudioClip(AudioClip({std::vector<float>(96000)}, 48000.0)));
    build();
    const GestureStatistics s = computeGestureStatistics(
        gesture.getTrajectoryRaster(), gesture.getMotionValue().get(), 2.0f, 12.0f, 3.0f, 12.0f);
    auto oneDecimal = [](float v) {
        char text[32];
        std::snprintf(text, sizeof text, "%.1f", static_cast<double>(v));
        return std::string(text);
    };
    EXPECT_EQ(shown().pathLengths.back(), "6.0 m");
    EXPECT_EQ(shown().travels.back(), "1.5 m / 0.0 m");
    EXPECT_EQ(shown().speeds.back(),
              oneDecimal(s.averageSpeed) + " / " + oneDecimal(s.peakSpeed) + " m/s");
    EXPECT_EQ(shown().speeds.back(), "3.0 / 3.0 m/s");
    EXPECT_EQ(shown().centroids.back(), "0.0 m right, 3.0 m front");
}

TEST_F(StatsPresenterTest, AGestureWithoutASoundShowsNoSpeedButItsPathTravelAndCentroid) {
    // No audio is set, so there is no duration to divide by: the speeds read zero while the other
    // rows are worked out as usual. The mean z of 0.5 times 6 m gives 3.0 m to the back.
    gesture.getTrajectoryValue().set({nodeAt(0.0f, 0.0f, 0.0f), nodeAt(0.0f, 1.0f, 1.0f)});
    build();
    EXPECT_EQ(shown().pathLengths.back(), "6.0 m");
    EXPECT_EQ(shown().travels.back(), "1.5 m / 0.0 m");
    EXPECT_EQ(shown().speeds.back(), "0.0 / 0.0 m/s");
    EXPECT_EQ(shown().centroids.back(), "0.0 m right, 3.0 m back");
}

TEST_F(StatsPresenterTest, TheCentroidReadsAsDirectionsRoundedToOneDecimal) {
    // In a 2 m room a normalised coordinate is the distance in metres.
    width.set(2.0f);
    depth.set(2.0f);
    build();
    struct Case {
        float x, z;
        const char* text;
    };
    // The side is chosen after rounding: -0.04 becomes zero and reads as right or back, while
    // -0.06 becomes -0.1 and reads as left or front. Halves round away from zero, as 0.75 to 0.8
    // shows.
    const Case cases[] = {
        {-1.24f, 0.0f, "1.2 m left, 0.0 m back"},
        {-0.04f, -0.04f, "0.0 m right, 0.0 m back"}, // -0.0 is not below zero
        {-0.06f, -0.06f, "0.1 m left, 0.1 m front"},
        {0.04f, 0.06f, "0.0 m right, 0.1 m back"},
        {0.75f, -0.95f, "0.8 m right, 1.0 m front"},
    };
    for (const Case& c : cases) {
        gesture.getTrajectoryValue().set({nodeAt(c.x, 0.0f, c.z)});
        EXPECT_EQ(shown().centroids.back(), c.text) << c.x << ", " << c.z;
    }
}

TEST_F(StatsPresenterTest, EveryInputUpdatesAllFourRowsAndADestroyedPresenterNone) {
    build();
    width.set(6.0f);
    height.set(2.0f);
    depth.set(4.0f);
    gesture.getMotionValue().set({{0.0f, 0.0f}, {1.0f, 0.5f}});
    gesture.setAudioCache(makeSharedAudioClip(AudioClip({std::vector<float>(480)}, 48000.0)));
    gesture.getTrajectoryValue().set({nodeAt(0.5f, 0.0f, 0.5f)});
    // Seven groups of four: one from `build` and one for each of the six changes above.
    EXPECT_EQ(shown().callOrder, "ptscptscptscptscptscptscptsc");
    // With the new width of 6 m and depth of 4 m, 0.5 times 3 m is 1.5 m and 0.5 times 2 m is 1.0
    // m.
    EXPECT_EQ(shown().centroids.back(), "1.5 m right, 1.0 m back");

    presenter.reset();
    // Each value differs from the one set before, so a listener left behind would be called and
    // add to the 28 letters.
    width.set(7.0f);
    height.set(7.0f);
    depth.set(7.0f);
    gesture.getMotionValue().set({{0.0f, 0.0f}, {1.0f, 1.0f}});
    gesture.setAudioCache(nullptr);
    gesture.getTrajectoryValue().set({nodeAt(0.1f, 0.0f, 0.1f)});
    EXPECT_EQ(shown().callOrder.size(), 28u);
}

} // namespace
} // namespace tk::qel::core
