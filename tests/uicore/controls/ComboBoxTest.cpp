/*
 * Checks the combo box in two ways. Its look and feel is called directly to draw the body and
 * popup items into images, where pixel colours give away the geometry and opacity. Its input
 * handlers are called directly too, to pin down when onBeforePopup runs: on a mouse press, before
 * the popup becomes active, even if the box is disabled or the press opens nothing, but not when
 * the keyboard opens the list.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "support/uicore/WidgetImages.h"
#include "uicore/controls/ComboBox.h"

namespace tk::uicore {
namespace {

// The box body drawn by its look and feel alone, in distinct colours: black
// background, a green outline and a red chevron.
juce::Image drawBody(ComboBox& box, int width, int height) {
    // Size and colours are set before drawing because the look and feel reads them from the box.
    // Only drawComboBox is called, so the box's text label never gets into the image.
    box.setSize(width, height);
    box.setColour(juce::ComboBox::outlineColourId, juce::Colours::lime);
    box.setColour(juce::ComboBox::arrowColourId, juce::Colours::red);
    juce::Image image(juce::Image::ARGB, width, height, true);
    juce::Graphics g(image);
    box.getLookAndFeel().drawComboBox(g, width, height, false, 0, 0, width, height, box);
    return image;
}

// Columns holding any chevron (red) pixel.
std::pair<int, int> chevronColumns(const juce::Image& image) {
    // These start values mean that nothing was found: an image without a chevron returns {width,
    // -1}. The threshold of 60 skips faint antialiased edges, and would also miss a disabled
    // chevron, which peaks at about 51.
    int first = image.getWidth(), last = -1;
    for (int x = 0; x < image.getWidth(); ++x)
        for (int y = 0; y < image.getHeight(); ++y)
            if (image.getPixelAt(x, y).getRed() > 60) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    return {first, last};
}

// At width 60 the stroke runs from x = 38 to x = 47, so the first red column may be 37 or 38 and
// the last 46 or 47.
TEST(ComboBox, ChevronRunsFromWidthLess22ToWidthLess13) {
    for (int width : {26, 60, 140}) {
        SCOPED_TRACE(width);
        ComboBox box("key");
        const auto [first, last] = chevronColumns(drawBody(box, width, 20));
        // A 1-px stroke from x = width - 22 to x = width - 13 (its ends may
        // reach into the neighbouring column by antialiasing).
        EXPECT_GE(first, width - 23);
        EXPECT_LE(first, width - 22);
        EXPECT_GE(last, width - 14);
        EXPECT_LE(last, width - 13);
    }
}

// Taking 3 px off each end leaves rows 3 to height - 4: 3 and 6 for height 10, 3 and 20 for height
// 24. Column 40 lies well left of the chevron, which starts at 78 in a 100 px box.
TEST(ComboBox, OutlineIsTheBoxLessThreePixelsTopAndBottom) {
    struct Case {
        int height, top, bottom;
    };
    for (const auto& c : {Case{10, 3, 6}, Case{24, 3, 20}}) {
        SCOPED_TRACE(c.height);
        ComboBox box("key");
        const auto image = drawBody(box, 100, c.height);
        for (int y = 0; y < c.height; ++y) {
            const bool outline = image.getPixelAt(40, y).getGreen() > 40;
            EXPECT_EQ(outline, y == c.top || y == c.bottom) << "row " << y;
        }
        EXPECT_TRUE(test::near(image.getPixelAt(40, 0), juce::Colours::black));
    }
}

TEST(ComboBox, ChevronAlphaFollowsEnablement) {
    // On black, the red of a fully covered pixel equals alpha times 255, so 0.9 reads as about 230
    // and 0.2 as 51. Columns 30 to 49 take in the whole chevron, which spans 38 to 47 at this
    // width.
    auto peakRed = [](bool enabled) {
        ComboBox box("key");
        box.setEnabled(enabled);
        const auto image = drawBody(box, 60, 20);
        int peak = 0;
        for (int y = 0; y < 20; ++y)
            for (int x = 30; x < 50; ++x)
                peak = std::max<int>(peak, image.getPixelAt(x, y).getRed());
        return peak;
    };
    EXPECT_NEAR(peakRed(true), 0.9 * 255, 8);
    EXPECT_NEAR(peakRed(false), 0.2 * 255, 8);
}

TEST(ComboBox, HookRunsOnEveryMousePressBeforeJuceDecides) {
    struct Case {
        const char* name;
        bool enabled;
        juce::ModifierKeys::Flags button;
        bool opens;
    };
    const Case cases[] = {
        {"left press", true, juce::ModifierKeys::leftButtonModifier, true},
        {"popup-menu press", true, juce::ModifierKeys::rightButtonModifier, false},
        {"disabled box", false, juce::ModifierKeys::leftButtonModifier, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ComboBox box("key");
        box.addItem("C3", 1);
        box.setSize(100, 24);
        box.setEnabled(c.enabled);
        int calls = 0;
        // Starts as true so that the check below fails if the hook never runs.
        bool popupWasActive = true;
        box.onBeforePopup = [&] {
            ++calls;
            popupWasActive = box.isPopupActive();
        };
        box.mouseDown(test::mouseEventAt(box, {50.0f, 12.0f}, juce::ModifierKeys(c.button)));
        EXPECT_EQ(calls, 1);
        EXPECT_FALSE(popupWasActive);
        // JUCE opens the list asynchronously; the box is gone before it could.
        EXPECT_EQ(box.isPopupActive(), c.opens);
    }
}

TEST(ComboBox, WithoutHookAPressBehavesLikeJuces) {
    ComboBox box("key");
    box.addItem("C3", 1);
    box.setSize(100, 24);
    box.mouseDown(test::mouseEventAt(box, {50.0f, 12.0f}));
    EXPECT_TRUE(box.isPopupActive());
}

// The return key opens the list without passing through mouseDown, so code that relies on the hook
// to refresh the items does not get its chance here.
TEST(ComboBox, KeyboardOpenedPopupDoesNotRunTheHook) {
    ComboBox box("key");
    box.addItem("C3", 1);
    int calls = 0;
    box.onBeforePopup = [&] { ++calls; };
    EXPECT_TRUE(box.keyPressed(juce::KeyPress(juce::KeyPress::returnKey)));
    EXPECT_TRUE(box.isPopupActive());
    EXPECT_EQ(calls, 0);
}

TEST(ComboBox, InactivePopupItemIsHalfWhiteAndNeverHighlighted) {
    ComboBox box("key");
    auto& look = box.getLookAndFeel();
    const auto highlight = look.findColour(juce::PopupMenu::highlightedBackgroundColourId);
    // The image starts out transparent, so the alpha of a pixel is the alpha of whatever was drawn
    // there; half-alpha text peaks at about 128.
    auto draw = [&](bool active, bool highlighted) {
        juce::Image image(juce::Image::ARGB, 120, 24, true);
        juce::Graphics g(image);
        look.drawPopupMenuItem(g, {0, 0, 120, 24}, false, active, highlighted, false, false,
                               "MMMMMMMM", {}, nullptr, nullptr);
        return image;
    };
    const auto inactive = draw(false, true);
    // No highlight fill, and text no brighter than half-alpha white.
    EXPECT_EQ(test::countNear(inactive, inactive.getBounds(), highlight, 2), 0);
    int peakAlpha = 0;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 120; ++x)
            peakAlpha = std::max<int>(peakAlpha, inactive.getPixelAt(x, y).getAlpha());
    EXPECT_NEAR(peakAlpha, 128, 8);

    // The counterpart that gives the zero above its meaning: an active item drawn by the same call
    // does show the highlight colour.
    const auto active = draw(true, true);
    EXPECT_GT(test::countNear(active, active.getBounds(), highlight, 2), 100);
}

} // namespace
} // namespace tk::uicore
