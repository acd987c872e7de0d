/*
 * Checks four small widgets: the label's text colour, the clamping and fill of the progress bar
 * and level indicator, and the spinner's angle, timer and glyph. Values are set through the public
 * setters and read back either from getters or from an image of the painted widget. The spinner's
 * angle is mostly advanced by calling timerCallback by hand, which keeps the count of ticks exact;
 * only the visibility test lets the message loop drive it.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "support/plugin/MessageLoop.h"
#include "support/uicore/WidgetImages.h"
#include "uicore/controls/Label.h"
#include "uicore/controls/LevelIndicator.h"
#include "uicore/controls/ProgressBar.h"
#include "uicore/controls/Spinner.h"
#include "uicore/style/Styles.h"

namespace tk::uicore {
namespace {

using test::countNear;
using test::near;
using test::paintToImage;

// The track and fill colours that the bars and the spinner are expected to use unless told
// otherwise; pixels are compared with these two.
const juce::Colour kTrack(styles::background), kFill(styles::highlight);

// With a tolerance of 0, all 2000 pixels must still be fully transparent, so neither a background
// nor a border may be drawn.
TEST(Label, EmptyTextPaintsNothing) {
    Label label("name", "");
    label.setSize(100, 20);
    const auto image = paintToImage(label);
    EXPECT_EQ(countNear(image, image.getBounds(), juce::Colours::transparentBlack, 0), 100 * 20);
}

TEST(Label, TextIsWhiteUnlessTheViewSetsAColour) {
    Label label("name", "MMMM");
    label.setSize(100, 20);
    EXPECT_EQ(label.getJustificationType(), juce::Justification::centred);
    EXPECT_FLOAT_EQ(label.getFont().getHeight(), 14.0f);
    auto image = paintToImage(label);
    EXPECT_GT(countNear(image, image.getBounds(), juce::Colours::white, 10), 10);

    label.setColour(juce::Label::textColourId, juce::Colours::lime);
    image = paintToImage(label);
    EXPECT_GT(countNear(image, image.getBounds(), juce::Colours::lime, 10), 10);
    EXPECT_EQ(countNear(image, image.getBounds(), juce::Colours::white, 10), 0);
}

// One bar runs through all the steps, so each expectation depends on the value stored by the step
// before. 1.7 is stored as 1, after which setting 1 changes nothing. NaN is stored as 0; the
// second NaN causes no repaint because the stored values are compared, whereas NaN itself never
// equals anything.
TEST(ProgressBar, ClampsAndRepaintsOnlyOnAChange) {
    struct Step {
        float set, stored;
        bool repaints;
    };
    const Step steps[] = {
        {1.7f, 1.0f, true},
        {1.0f, 1.0f, false},
        {-0.2f, 0.0f, true},
        {0.0f, 0.0f, false},
        {0.5f, 0.5f, true},
        {0.5f, 0.5f, false},
        {std::numeric_limits<float>::quiet_NaN(), 0.0f, true},
        {std::numeric_limits<float>::quiet_NaN(), 0.0f, false},
    };
    ProgressBar bar("progress");
    auto& repaints = test::RepaintCounter::install(bar);
    for (const auto& step : steps) {
        SCOPED_TRACE(step.set);
        const int before = repaints.count();
        bar.setProgress(step.set);
        EXPECT_EQ(bar.getProgress(), step.stored);
        EXPECT_EQ(repaints.count() > before, step.repaints);
    }
}

TEST(LevelIndicator, ClampsAndRepaintsOnlyOnAChange) {
    LevelIndicator level("level", LevelIndicator::Orientation::vertical);
    auto& repaints = test::RepaintCounter::install(level);
    level.setLevel(3.0f);
    EXPECT_EQ(level.getLevel(), 1.0f);
    // The setter may ask for more than one repaint on a change, so the count is noted here and
    // only has to stand still when 1.0 follows the clamped 3.0.
    const int after = repaints.count();
    EXPECT_GE(after, 1);
    level.setLevel(1.0f);
    EXPECT_EQ(repaints.count(), after);
    level.setLevel(-1.0f);
    EXPECT_EQ(level.getLevel(), 0.0f);
}

TEST(ProgressBar, FillsFromTheLeftAndZeroPaintsTheTrackOnly) {
    struct Case {
        float progress;
        int fillUpToColumn; // last column filled at mid-height, -1 for none
    };
    for (const auto& c : {Case{0.0f, -1}, Case{0.5f, 99}, Case{1.0f, 199}}) {
        SCOPED_TRACE(c.progress);
        ProgressBar bar("progress");
        bar.setSize(200, 10);
        bar.setProgress(c.progress);
        const auto image = paintToImage(bar);
        EXPECT_EQ(countNear(image, image.getBounds(), kFill, 2) > 0, c.fillUpToColumn >= 0);
        // Half of 200 px fills columns 0 to 99. Probes at 10, 30, 50, 70 and 90 expect the fill
        // and those from 110 on the track; the 5 px margin keeps a probe from landing on the edge.
        for (int x = 10; x < 190; x += 20) {
            const bool filled = x <= c.fillUpToColumn - 5;
            EXPECT_TRUE(near(image.getPixelAt(x, 5), filled ? kFill : kTrack)) << "x " << x;
        }
    }
}

// A vertical fill grows from the bottom: 0.25 of 100 px is 25 px high and starts at y = 75. A
// horizontal one grows from the left. Level 0 gives the empty default rectangle, not a strip of
// zero width that keeps its height.
TEST(LevelIndicator, FillAreaPerOrientation) {
    using O = LevelIndicator::Orientation;
    struct Case {
        O orientation;
        float level;
        juce::Rectangle<float> bounds, expected;
    };
    const Case cases[] = {
        {O::vertical, 0.25f, {0, 0, 8, 100}, {0, 75, 8, 25}},
        {O::vertical, 1.0f, {0, 0, 8, 100}, {0, 0, 8, 100}},
        {O::horizontal, 1.0f, {0, 0, 120, 8}, {0, 0, 120, 8}},
        {O::horizontal, 0.5f, {0, 0, 120, 8}, {0, 0, 60, 8}},
        {O::horizontal, 0.0f, {0, 0, 120, 8}, {}},
        {O::vertical, 0.0f, {0, 0, 8, 100}, {}},
    };
    for (const auto& c : cases) {
        LevelIndicator level("level", c.orientation);
        level.setLevel(c.level);
        EXPECT_EQ(level.fillArea(c.bounds), c.expected);
    }
}

TEST(LevelIndicator, PaintsTrackAndFill) {
    LevelIndicator vertical("level", LevelIndicator::Orientation::vertical);
    vertical.setSize(8, 100);
    vertical.setLevel(0.25f);
    auto image = paintToImage(vertical);
    // At 0.25 the fill covers rows 75 to 99, so row 85 is filled and row 50 is still track.
    EXPECT_TRUE(near(image.getPixelAt(4, 85), kFill));
    EXPECT_TRUE(near(image.getPixelAt(4, 50), kTrack));

    LevelIndicator horizontal("level", LevelIndicator::Orientation::horizontal);
    horizontal.setSize(120, 8);
    image = paintToImage(horizontal);
    // No level has been set yet, so this also shows that a new indicator starts empty.
    EXPECT_EQ(countNear(image, image.getBounds(), kFill, 2), 0);
    horizontal.setLevel(1.0f);
    image = paintToImage(horizontal);
    EXPECT_EQ(countNear(image, image.getBounds(), kTrack, 2), 0);
    EXPECT_TRUE(near(image.getPixelAt(60, 4), kFill));
}

// The expected angle repeats the same float additions and the same single subtraction, which is
// why exact equality can be asked for. Eighty ticks are two turns and eight steps, enough to pass
// the wrap twice.
TEST(Spinner, AngleAdvancesTenDegreesPerTickAndWrapsWithinATurn) {
    Spinner spinner("spinner");
    float expected = 0.0f;
    for (int tick = 1; tick <= 80; ++tick) {
        spinner.timerCallback();
        expected += Spinner::kStep;
        if (expected >= Spinner::kFullTurn)
            expected -= Spinner::kFullTurn;
        ASSERT_EQ(spinner.getAngle(), expected) << "tick " << tick;
        ASSERT_GE(spinner.getAngle(), 0.0f);
        ASSERT_LT(spinner.getAngle(), Spinner::kFullTurn);
    }
    // One turn is 36 ticks (up to float rounding: the 36th sum may fall a
    // hair short of 2 pi and wrap one tick later).
    Spinner fresh("spinner");
    for (int tick = 0; tick < 36; ++tick)
        fresh.timerCallback();
    // Takes the shorter way round to a full turn, so an angle just under 2 pi counts as close to
    // the start as one just over 0.
    const float offTurn = std::fmin(fresh.getAngle(), Spinner::kFullTurn - fresh.getAngle());
    EXPECT_LT(offTurn, 1e-4f);
}

// Visibility alone starts and stops the timer. The angle is read straight after the second show,
// with no messages run in between, so the 0 comes from the restart and not from a tick.
TEST(Spinner, RunsOnlyWhileVisibleAndRestartsFromZero) {
    Spinner spinner("spinner");
    EXPECT_FALSE(spinner.isSpinning());
    spinner.setVisible(true);
    EXPECT_TRUE(spinner.isSpinning());
    EXPECT_TRUE(qel::test::runMessagesUntil([&] { return spinner.getAngle() > 0.0f; }))
        << "it turns while the message loop runs";
    spinner.setVisible(false);
    EXPECT_FALSE(spinner.isSpinning());
    spinner.setVisible(true);
    EXPECT_TRUE(spinner.isSpinning());
    EXPECT_EQ(spinner.getAngle(), 0.0f);
}

// Glyph pixels in the upper-right and lower-right quarters.
std::pair<int, int> rightQuarters(const juce::Image& image, juce::Colour colour) {
    // Half the width serves for both directions, so the image has to be square; at 48 px each
    // quarter is 24 by 24. The wide tolerance lets slightly blended edge pixels count.
    const int half = image.getWidth() / 2;
    return {countNear(image, {half, 0, half, half}, colour, 40),
            countNear(image, {half, half, half, half}, colour, 40)};
}

TEST(Spinner, GlyphTurnsClockwiseInItsColour) {
    Spinner spinner("spinner");
    spinner.setSize(48, 48);
    // The loader arc is open at the upper right.
    auto [upper, lower] = rightQuarters(paintToImage(spinner), kFill);
    EXPECT_LT(upper * 2, lower);
    // A quarter turn clockwise moves the opening to the lower right.
    for (int tick = 0; tick < 9; ++tick)
        spinner.timerCallback();
    // Nine ticks of ten degrees make the quarter turn. The two counts are plain variables holding
    // copies, so they can be assigned again here.
    std::tie(upper, lower) = rightQuarters(paintToImage(spinner), kFill);
    EXPECT_LT(lower * 2, upper);

    // A colour set on the spinner must replace the default entirely, so no pixel near the default
    // colour may remain.
    spinner.setColour(Spinner::glyphColourId, juce::Colours::lime);
    const auto image = paintToImage(spinner);
    EXPECT_GT(countNear(image, image.getBounds(), juce::Colours::lime, 40), 20);
    EXPECT_EQ(countNear(image, image.getBounds(), kFill, 40), 0);
}

} // namespace
} // namespace tk::uicore
