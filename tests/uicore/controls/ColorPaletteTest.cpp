/*
 * Checks a palette of 96 colours laid out as 24 columns by 4 rows: its table, the mapping from a
 * point to a cell, picking by mouse release, and painting. Picking and selecting are separate
 * paths: a release over a cell hands its colour to onColourPicked and leaves the selection alone,
 * while setSelectedColour decides which swatch is outlined. Mouse events are passed straight to
 * the component and painting goes to an image, so no window is needed.
 */
#include <optional>

#include <gtest/gtest.h>

#include "support/uicore/WidgetImages.h"
#include "uicore/controls/ColorPalette.h"

namespace tk::uicore {
namespace {

// The size follows from a 22 px cell pitch and 8 px margins: 24 * 22 + 16 = 544 and 4 * 22 + 16 =
// 104. Index 29 is row 1, column 5, hence hue 5/24 with the second row's saturation and
// brightness. The address check shows that callers share one table.
TEST(ColorPalette, SizeAndTable) {
    ColorPalette palette;
    EXPECT_EQ(palette.getWidth(), 544);
    EXPECT_EQ(palette.getHeight(), 104);
    const auto& colours = ColorPalette::palette();
    ASSERT_EQ(colours.size(), 96u);
    EXPECT_EQ(&colours, &ColorPalette::palette());
    EXPECT_EQ(colours[0], juce::Colour::fromHSV(0.0f, 0.8f, 1.0f, 1.0f));
    EXPECT_EQ(colours[29], juce::Colour::fromHSV(5.0f / 24.0f, 0.9f, 0.8f, 1.0f));
    EXPECT_EQ(colours[95], juce::Colour::fromHSV(23.0f / 24.0f, 0.95f, 0.42f, 1.0f));
}

// The index is row * 24 + column, both counted from the 8 px margin. For (8, 30) the row is (30 -
// 8) / 22 = 1, which gives 24. A cell includes the gap on its right and below, so x = 29 still
// belongs to cell 0 and x = 30 starts cell 1.
TEST(ColorPalette, IndexAtCornersMarginsAndGaps) {
    struct Case {
        int x, y, index;
    };
    const Case cases[] = {
        {8, 8, 0},    {535, 95, 95}, {7, 8, -1},  {8, 7, -1},     {536, 50, -1}, {537, 50, -1},
        {50, 96, -1}, {50, 97, -1},  {0, 0, -1},  {543, 103, -1}, {29, 8, 0},    {30, 8, 1},
        {28, 29, 0},  {8, 30, 24},   {19, 19, 0}, {535, 8, 23},   {8, 95, 72},   {-5, 20, -1},
    };
    ColorPalette palette;
    for (const auto& c : cases)
        EXPECT_EQ(palette.indexAt({c.x, c.y}), c.index) << c.x << "," << c.y;
}

TEST(ColorPalette, ReleasePicksTheCellUnderTheMouse) {
    ColorPalette palette;
    std::optional<juce::Colour> picked;
    palette.onColourPicked = [&](juce::Colour colour) { picked = colour; };
    struct Case {
        float x, y;
        int index;
    };
    for (const auto& c : {Case{8, 8, 0}, Case{535, 95, 95}, Case{29, 40, 24}, Case{537, 50, -1},
                          Case{50, 97, -1}}) {
        picked.reset();
        palette.mouseUp(test::mouseEventAt(palette, {c.x, c.y}));
        if (c.index < 0)
            EXPECT_FALSE(picked.has_value()) << c.x << "," << c.y;
        else
            EXPECT_EQ(picked, ColorPalette::palette()[static_cast<std::size_t>(c.index)])
                << c.x << "," << c.y;
    }
    // Still the default colour after several picks: a release reports a colour but never selects
    // it.
    EXPECT_EQ(palette.getSelectedColour(), juce::Colour());
}

TEST(ColorPalette, ReleaseWithoutCallbackDoesNothing) {
    ColorPalette palette;
    palette.mouseUp(test::mouseEventAt(palette, {20, 20}));
    EXPECT_EQ(palette.getSelectedColour(), juce::Colour());
}

// The callback deletes the object whose mouseUp is running, and the stored function with it, so
// mouseUp must not touch a member once the callback has returned.
TEST(ColorPalette, CallbackMayDestroyThePalette) {
    auto palette = std::make_unique<ColorPalette>();
    int calls = 0;
    palette->onColourPicked = [&](juce::Colour) {
        ++calls;
        palette.reset();
    };
    palette->mouseUp(test::mouseEventAt(*palette, {20, 20}));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(palette, nullptr);
}

// White pixels on the ring around a swatch.
int outlinePixels(const juce::Image& image, int index) {
    return test::countNear(image, ColorPalette::swatchBounds(index).expanded(1),
                           juce::Colours::white, 30);
}

TEST(ColorPalette, PaintsSwatchesAndOutlinesOnlyTheSelectedOne) {
    ColorPalette palette;
    auto image = test::paintToImage(palette);
    EXPECT_TRUE(test::near(image.getPixelAt(2, 2), juce::Colour(0xFF141414)));
    EXPECT_TRUE(test::near(image.getPixelAt(20, 20), juce::Colour(0xFF141414)) == false);
    for (int index : {0, 29, 95}) {
        const auto centre = ColorPalette::swatchBounds(index).getCentre();
        EXPECT_TRUE(test::near(image.getPixelAt(centre.x, centre.y),
                               ColorPalette::palette()[static_cast<std::size_t>(index)], 1));
    }
    // The gap between two swatches is background.
    EXPECT_TRUE(test::near(image.getPixelAt(29, 20), juce::Colour(0xFF141414)));

    // The counter takes the place of the component's cached image. It has to be removed again
    // before the next paint, and the component deletes it then, so the reference is dead from that
    // point on.
    auto& repaints = test::RepaintCounter::install(palette);
    palette.setSelectedColour(ColorPalette::palette()[29]);
    EXPECT_EQ(repaints.count(), 1);
    palette.setSelectedColour(ColorPalette::palette()[29]);
    EXPECT_EQ(repaints.count(), 1);
    palette.setCachedComponentImage(nullptr);

    image = test::paintToImage(palette);
    EXPECT_GT(outlinePixels(image, 29), 20);
    // Swatches 28 and 30 are the neighbours in the same row; the outline of 29 must stay off their
    // rings.
    EXPECT_EQ(outlinePixels(image, 28), 0);
    EXPECT_EQ(outlinePixels(image, 30), 0);

    // A colour that is not in the table matches no swatch, so the old outline goes and no new one
    // appears.
    palette.setSelectedColour(juce::Colour(0xFF123456));
    image = test::paintToImage(palette);
    EXPECT_EQ(test::countNear(image, image.getBounds(), juce::Colours::white, 30), 0);
}

} // namespace
} // namespace tk::uicore
