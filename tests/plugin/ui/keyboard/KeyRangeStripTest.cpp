// The key-range strip: layout, drawing and pointing on the key-slot overview.
#include <gtest/gtest.h>

#include <vector>

#include "plugin/ui/editor/Style.h"
#include "plugin/ui/keyboard/KeyRangeStripComponent.h"
#include "support/uicore/SyntheticMouse.h"
#include "support/uicore/WidgetImages.h"

namespace tk::qel {
namespace {

using uicore::test::countNear;
using uicore::test::near;

// Tests the strip and its parts as bare widgets, without a presenter or an editor. Layout is read
// from the children's bounds, drawing from single pixels of images painted off screen, and
// pointing from the keys that the overview passes to its callback. The overview spreads 128 key
// columns over its width, so the tests use widths of about two pixels a key, where positions can
// be worked out by hand.
TEST(KeyRangeStrip, LayoutOfArrowsOverviewAndReadout) {
    struct Case {
        int width;
        int height;
        juce::Rectangle<int> previous, next, overview, readout;
    };
    // Each arrow is 22 px wide with a gap of 6 beside it, so 948 leaves 948 - 56 = 892 for the
    // overview. The readout takes up to 102 px and ends 4 px before the overview does, at 916. At
    // 56 nothing is left for the overview, and at 30 the right arrow shrinks to the 8 px that
    // remain.
    const std::vector<Case> cases{
        {948, 17, {0, 0, 22, 17}, {926, 0, 22, 17}, {28, 0, 892, 17}, {814, 0, 102, 17}},
        {56, 17, {0, 0, 22, 17}, {34, 0, 22, 17}, {28, 0, 0, 17}, {32, 0, 0, 17}},
        {60, 10, {0, 0, 22, 10}, {38, 0, 22, 10}, {28, 0, 4, 10}, {32, 0, 0, 10}},
        {30, 17, {0, 0, 22, 17}, {22, 0, 8, 17}, {28, 0, 0, 17}, {32, 0, 0, 17}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        KeyRangeStripComponent strip;
        strip.setSize(c.width, c.height);
        EXPECT_EQ(strip.previousButton().getBounds(), c.previous);
        EXPECT_EQ(strip.nextButton().getBounds(), c.next);
        EXPECT_EQ(strip.slotMap().getBounds(), c.overview);
        EXPECT_EQ(strip.readout().getBounds(), c.readout);
    }
    KeyRangeStripComponent strip;
    EXPECT_EQ(strip.previousButton().getName(), "keyRangePrevious");
    EXPECT_EQ(strip.nextButton().getName(), "keyRangeNext");
    EXPECT_EQ(strip.readout().getName(), "keyRangeReadout");
    EXPECT_EQ(strip.previousButton().getTooltip(), "Move the keys shown one octave down.");
    EXPECT_EQ(strip.nextButton().getTooltip(), "Move the keys shown one octave up.");
    EXPECT_TRUE(strip.slotMap().getTooltip().startsWith("All 128 keys"));
    // Both start as true, so a false afterwards must come from the call.
    bool self = true, children = true;
    strip.readout().getInterceptsMouseClicks(self, children);
    EXPECT_FALSE(self || children) << "the pointer reaches the overview beneath";
    // Child 0 is the rearmost, so the readout is drawn over the overview.
    EXPECT_EQ(strip.getIndexOfChildComponent(&strip.slotMap()), 0);
    EXPECT_EQ(strip.getIndexOfChildComponent(&strip.readout()), 1);
}

TEST(KeyRangeStrip, OverviewDrawsTicksAndTheWindowBand) {
    KeySlotMapComponent map;
    map.setSize(257, 17); // two pixels per key column
    map.window = {36, 83};
    auto image = uicore::test::paintToImage(map);
    const auto band = juce::Colour(style::controlWell).overlaidWith(juce::Colour(0x403A6AD8u));
    // The band runs from 36 * 2 + 0.5 = 72.5 to 84 * 2 + 0.5 = 168.5, as key 83 is included. Pixel
    // 120 is inside and 40 is outside.
    EXPECT_TRUE(near(image.getPixelAt(120, 8), band)) << "inside the band";
    EXPECT_TRUE(near(image.getPixelAt(40, 8), juce::Colour(style::controlWell))) << "outside it";
    // The band's outline straddles the column edges at 72.5 and 168.5.
    for (const int x : {72, 168}) {
        SCOPED_TRACE(x);
        const auto edge = image.getPixelAt(x, 8);
        EXPECT_GT(edge.getBlue(), band.getBlue() + 20) << "outlined in accent";
    }
    EXPECT_EQ(countNear(image, image.getBounds(), juce::Colour(style::accentBright), 40), 0)
        << "no gesture keys, no ticks";

    // A tick sits in the middle of its column: key 10 at 10.5 * 2 + 0.5 = 21.5, so pixel 21, and
    // key 100 at pixel 201. Both lie outside the band.
    map.ticks = {10, 100};
    image = uicore::test::paintToImage(map);
    EXPECT_TRUE(near(image.getPixelAt(21, 8), juce::Colour(style::accentBright), 60));
    EXPECT_GT(countNear(image, {200, 2, 3, 13}, juce::Colour(style::accentBright), 60), 5);
}

TEST(KeyRangeStrip, PointingReportsKeysOnPressAndEveryDragStepUnlimited) {
    KeySlotMapComponent map;
    map.setSize(256, 17);
    std::vector<int> keys;
    map.onSlotPointed = [&keys](int key) { keys.push_back(key); };
    uicore::testing::SyntheticMouse mouse(map);
    mouse.press(73.0f, 8.0f);
    mouse.drag(130.0f, 8.0f);
    mouse.drag(300.0f, 8.0f);
    mouse.drag(-5.0f, 8.0f);
    mouse.release(-5.0f, 8.0f);
    // One key for the press and one for each drag step; the release adds none. At two pixels a key
    // with the fraction dropped, 73 gives 36 and -5 gives -2. Since 150 and -2 are no real keys,
    // whoever receives them has to limit them.
    EXPECT_EQ(keys, (std::vector<int>{36, 65, 150, -2}));

    map.setSize(0, 17);
    // Dividing the position by a width of 0 has no useful result, so this case needs its own
    // answer.
    EXPECT_EQ(map.keyAt(50), 0) << "no width, key 0";
}

TEST(KeyRangeStrip, ArrowButtonsTintOnHoverAndPress) {
    KeyRangeArrowButton left("l", KeyRangeArrowButton::Direction::Left);
    left.setSize(22, 17);
    // Calls paintButton with the state as arguments, so no mouse or window is involved.
    const auto draw = [&](bool hover, bool down) {
        juce::Image image(juce::Image::ARGB, 22, 17, true);
        juce::Graphics g(image);
        left.paintButton(g, hover, down);
        return image;
    };
    const auto idle = draw(false, false);
    // Pixel 3, 8 is background to the left of the arrow, and 11, 0 is the middle of the top frame
    // line.
    EXPECT_TRUE(near(idle.getPixelAt(3, 8), juce::Colour(style::panelFill)));
    EXPECT_TRUE(near(idle.getPixelAt(11, 0), juce::Colour(style::iconFrame), 60));
    const auto down = draw(false, true);
    EXPECT_TRUE(near(down.getPixelAt(3, 8), juce::Colour(style::selectedFill)));
    EXPECT_TRUE(near(down.getPixelAt(11, 0), juce::Colour(style::selectedStroke), 60));
    EXPECT_TRUE(near(down.getPixelAt(11, 8), juce::Colour(style::textPrimary), 40));
    // The left arrow's tip points left: more glyph pixels right of centre.
    const auto glyph = juce::Colour(0xD975818Fu);
    // The glyph colour is translucent, so the pixel to look for is its blend with the panel fill.
    const auto onPanel = juce::Colour(style::panelFill).overlaidWith(glyph);
    // The two areas are the same size on either side of x = 11, so their counts can be compared
    // directly.
    EXPECT_GT(countNear(idle, {11, 2, 6, 13}, onPanel, 30),
              countNear(idle, {5, 2, 6, 13}, onPanel, 30));
}

} // namespace
} // namespace tk::qel
