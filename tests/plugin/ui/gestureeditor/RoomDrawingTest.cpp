// The drawing functions the two room views share.
#include <gtest/gtest.h>

#include "plugin/ui/editor/Style.h"
#include "plugin/ui/gestureeditor/trajectory/DimensionLabel.h"
#include "plugin/ui/gestureeditor/trajectory/DummyHead.h"
#include "plugin/ui/gestureeditor/trajectory/NodeLabel.h"
#include "support/uicore/WidgetImages.h"

namespace tk::qel {
namespace {

using uicore::test::near;

// The smallest rectangle holding every pixel drawn.
juce::Rectangle<int> inked(const juce::Image& image) {
    // Stays the default empty rectangle when no pixel has any alpha, which is what the empty-path
    // check below relies on.
    juce::Rectangle<int> box;
    bool any = false;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt(x, y).getAlpha() > 0) {
                const juce::Rectangle<int> p(x, y, 1, 1);
                box = any ? box.getUnion(p) : p;
                any = true;
            }
    return box;
}

TEST(RoomDrawing, DimensionLabelRunsUpTheLeftEdgeAndRestoresTheContext) {
    juce::Image image(juce::Image::ARGB, 200, 200, true);
    juce::Graphics g(image);
    g.setFont(13.0f);
    g.setColour(juce::Colours::red);
    // The rectangle starts at y 30 and is 140 high, so the middle of its left edge is y 100, the
    // centre expected below.
    drawLeftDimensionLabel(g, {20.0f, 30.0f, 150.0f, 140.0f}, 12.25f);
    EXPECT_FLOAT_EQ(g.getCurrentFont().getHeight(), 13.0f);
    // Filled with whatever colour the context holds after the call, so a red pixel shows the
    // label's own colour did not leak out.
    g.fillRect(199, 199, 1, 1);
    EXPECT_EQ(image.getPixelAt(199, 199), juce::Colours::red) << "colour restored";

    // The crop leaves out the red pixel at (199, 199), which would otherwise stretch the box to
    // the far corner. It starts at the origin, so coordinates stay those of the full image.
    const auto box = inked(image.getClippedImage({0, 0, 199, 199}));
    // A 9 px line centred 7.5 px from the edge covers 3 to 12 px; the right bound below allows one
    // pixel more.
    EXPECT_GE(box.getX(), 20 + 3);
    EXPECT_LE(box.getRight(), 20 + 13) << "a 9-px line 7.5 px from the edge";
    EXPECT_GT(box.getHeight(), box.getWidth()) << "rotated a quarter turn";
    EXPECT_NEAR(box.getCentreY(), 100, 3) << "centred along the edge";
    EXPECT_GT(uicore::test::countNear(image, box, juce::Colour(style::textSecondary), 40), 0);
}

TEST(RoomDrawing, EarsAndHeadShapesInTheHeadColours) {
    juce::Image image(juce::Image::ARGB, 60, 40, true);
    juce::Graphics g(image);
    // Must come before the ears, while the image is still blank.
    fillAndOutline(g, juce::Path());
    EXPECT_TRUE(inked(image).isEmpty()) << "an empty path draws nothing";

    drawEars(g, {30.0f, 20.0f});
    // The ears are sampled 8 px either side of the centre; the gap between them has to stay
    // transparent.
    EXPECT_TRUE(near(image.getPixelAt(22, 20), juce::Colour(style::viewFrame), 20));
    EXPECT_TRUE(near(image.getPixelAt(38, 20), juce::Colour(style::viewFrame), 20));
    EXPECT_EQ(image.getPixelAt(30, 20).getAlpha(), 0);
    const auto box = inked(image);
    EXPECT_NEAR(box.getX(), 19, 1);
    EXPECT_NEAR(box.getRight(), 41, 1);
    EXPECT_GT(uicore::test::countNear(image, box, juce::Colour(style::textHint), 30), 0)
        << "outlined";
}

TEST(RoomDrawing, NodeLabelSitsAboveTheNodeAndOverflowsCentred) {
    // Each call paints on a fresh image, so the two labels are measured apart.
    const auto drawn = [](int number) {
        juce::Image image(juce::Image::ARGB, 120, 60, true);
        juce::Graphics g(image);
        drawNodeLabel(g, {60.0f, 40.0f}, 5.0f, number);
        return inked(image);
    };
    const auto small = drawn(3);
    // Node y 40, less the radius 5, a 2 px gap and a 9 px line, gives a top of 24; the bottom is
    // 33 with a pixel of slack.
    EXPECT_GE(small.getY(), 40 - 5 - 2 - 9);
    EXPECT_LE(small.getBottom(), 40 - 5 - 2 + 1);
    EXPECT_NEAR(small.getCentreX(), 60, 2);

    // Eight characters do not fit the label's box, so the text must spill equally to both sides to
    // stay centred on x 60.
    const auto wide = drawn(-1234567);
    EXPECT_GT(wide.getWidth(), 24) << "not cut to the box";
    EXPECT_NEAR(wide.getCentreX(), 60, 2);
}

} // namespace
} // namespace tk::qel
