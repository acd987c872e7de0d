// The stereo-width editor: mirrored handles, clicks on either side of the
// centre line, shift-clicks, the time axis and the playhead.
#include <gtest/gtest.h>

#include <vector>

#include "core/factory/IGestureEditorFactory.h"
#include "core/model/gesture/Gesture.h"
#include "core/values/IPresenter.h"
#include "plugin/ui/editor/Style.h"
#include "plugin/ui/gestureeditor/width/StereoWidthAxisAdapter.h"
#include "plugin/ui/gestureeditor/width/StereoWidthPlayheadAdapter.h"
#include "plugin/ui/gestureeditor/width/StereoWidthViewAdapter.h"
#include "support/core/PresenterTestRoom.h"
#include "support/uicore/SyntheticMouse.h"
#include "support/uicore/WidgetImages.h"

namespace tk::qel {
namespace {

using Points = std::vector<juce::Point<float>>;
using uicore::test::near;
using uicore::test::paintToImage;
using uicore::testing::SyntheticMouse;

// A 327 x 128 view: plot (20, 7, 300, 100), centre line at y 57, a width v
// has its handles at 57 -+ 50 v.
struct WidthFixture {
    // The size comes first because the pixel positions the tests use hold for this size alone.
    WidthFixture() {
        view.setSize(327, 128);
        presenter = core::gestureEditorFactory().createGestureStereoWidthPresenter(
            std::make_unique<StereoWidthViewAdapter>(view), gesture.getStereoWidthValue());
    }
    // Returns a copy, so a result kept by a test does not change with later edits.
    std::vector<core::WidthNode> model() const { return gesture.getStereoWidthValue().get(); }

    test::PresenterTestRoom roomModel;
    // Refers into roomModel, which must therefore be declared, and so built, before it.
    core::Gesture& gesture = roomModel.add("Wide", 60);
    StereoWidthComponent view;
    // Declared last and so destroyed first, while the view and the gesture it was built on still
    // exist.
    std::unique_ptr<core::IPresenter> presenter;
};

TEST(StereoWidthComponent, SetPointsClampsToPlusMinusOneAndDefaultsToNoSpread) {
    StereoWidthComponent view;
    // A single point is too few for a curve: it is dropped, and the flat pair of end points takes
    // its place.
    view.setPoints({{0.5f, 3.0f}});
    EXPECT_EQ(view.getPoints(), (Points{{0, 0}, {1, 0}}));
    // Given out of order. The points come back sorted by x, with the outer two moved to x 0 and 1
    // and the widths limited: 0.1 becomes 0 with 2 cut to 1, and 0.9 becomes 1 with -4 cut to -1.
    view.setPoints({{0.9f, -4.0f}, {0.1f, 2.0f}, {0.5f, -0.5f}});
    EXPECT_EQ(view.getPoints(), (Points{{0, 1}, {0.5f, -0.5f}, {1, -1}}));
}

TEST(StereoWidthComponent, AClickBelowTheCentreAddsAPositiveWidthWhoseLowerHandleFollows) {
    WidthFixture f;
    SyntheticMouse mouse(f.view);
    // x 170 is (170 - 20) / 300 = 0.5 along the plot, and y 82 is (82 - 57) / 50 = 0.5 in width.
    // For a positive width the handle below the centre is the lower one, so that is the one
    // grabbed.
    mouse.press(170.0f, 57.0f + 25.0f);
    ASSERT_EQ(f.view.getPoints().size(), 3u);
    EXPECT_FLOAT_EQ(f.view.getPoints()[1].y, 0.5f);
    EXPECT_TRUE(f.view.isLowerHandleDragged());
    mouse.drag(170.0f, 57.0f + 40.0f);
    // The view already holds three points here, while the model still has its two end points.
    EXPECT_EQ(f.model().size(), 2u) << "nothing written while dragging";
    mouse.drag(170.0f, 57.0f - 30.0f); // the lower handle dragged above the centre
    mouse.release(170.0f, 57.0f - 30.0f);
    // The lower handle stays the grabbed one after crossing the centre, so y 27 reads as (27 - 57)
    // / 50 = -0.6. The model's widths are 180 times the view's, which gives -108.
    ASSERT_EQ(f.model().size(), 3u);
    EXPECT_NEAR(f.model()[1].width, -0.6f * 180.0f, 1e-3f) << "negative: the channels swap";
}

TEST(StereoWidthComponent, ShiftClicksResetEndsRemoveInteriorPointsAndIgnoreEmptySpace) {
    WidthFixture f;
    // In view units these widths are 0.5, 0.25 and -0.5, and the presenter passes them on to the
    // view.
    f.gesture.getStereoWidthValue().set({{0, 90}, {0.5f, 45}, {1, -90}});
    SyntheticMouse mouse(f.view);
    // The nearest handles are at x 20 and x 170, at least 70 px away, so there is nothing to
    // remove and no point may be added either.
    mouse.press(100.0f, 20.0f, juce::ModifierKeys::shiftModifier);
    mouse.release(100.0f, 20.0f);
    EXPECT_EQ(f.model().size(), 3u);
    // The first point's lower handle (v = 0.5: y 82) and the last one's upper
    // handle (v = -0.5: y 82 too).
    mouse.press(20.0f, 82.0f, juce::ModifierKeys::shiftModifier);
    mouse.release(20.0f, 82.0f);
    mouse.press(320.0f, 82.0f, juce::ModifierKeys::shiftModifier);
    mouse.release(320.0f, 82.0f);
    // End points cannot be removed: a shift-click sets their width to 0 and the count stays at
    // three.
    ASSERT_EQ(f.model().size(), 3u);
    EXPECT_EQ(f.model()[0].width, 0.0f);
    EXPECT_EQ(f.model()[2].width, 0.0f);
    // The upper handle of the middle point, whose view width is 0.25: 57 - 50 * 0.25 = 44.5.
    mouse.press(170.0f, 57.0f - 12.5f, juce::ModifierKeys::shiftModifier);
    // Checked before the release, because a removal reaches the model on the press, unlike a drag.
    EXPECT_EQ(f.model().size(), 2u);
    mouse.release(170.0f, 57.0f - 12.5f);
}

TEST(StereoWidthComponent, AFlatViewHasNoHeightSoEveryWidthIsZero) {
    StereoWidthComponent view;
    // The fixture's plot is 28 px shorter than its view, so a view 28 px high leaves the plot no
    // height to divide by.
    view.setSize(312, 28);
    view.setPoints({{0, 0}, {1, 0}});
    SyntheticMouse mouse(view);
    mouse.press(156.0f, 20.0f);
    mouse.drag(156.0f, 0.0f);
    mouse.release(156.0f, 0.0f);
    // The click still adds a point; only its width is held at 0.
    ASSERT_EQ(view.getPoints().size(), 3u);
    // This comparison would also fail on a NaN from dividing by the zero height.
    EXPECT_EQ(view.getPoints()[1].y, 0.0f);
}

TEST(StereoWidthComponent, TheDurationNeverReadsNegative) {
    StereoWidthComponent view;
    StereoWidthAxisAdapter axis(view);
    for (const auto& [pushed, shown] :
         std::vector<std::pair<float, float>>{{3.5f, 3.5f}, {-2.0f, 0.0f}, {-0.0f, 0.0f}}) {
        axis.setDuration(pushed);
        EXPECT_EQ(view.getDuration(), shown);
        // Needed besides the comparison above, since -0.0 equals 0.0 and would pass it while still
        // carrying a minus sign.
        EXPECT_FALSE(std::signbit(view.getDuration()));
    }
}

// Every handle, the end points' included, stays whole inside the view, and
// the "L", "R" and time-axis labels lie clear of every place a handle can
// reach: at the size the gesture editor gives the view and smaller.
TEST(StereoWidthComponent, HandlesStayInsideTheViewAndClearOfEveryLabel) {
    // A 10 px handle with its 1.5 px outline.
    constexpr float kReach = 5.75f;
    // Widths of 1 and -1 push the handles to the top and bottom of the plot, while the flat curve
    // puts both handles of a point together on the centre line, level with whatever sits beside
    // it.
    const Points extremes{{0, 1}, {0.5f, -1}, {1, 1}};
    const Points flat{{0, 0}, {1, 0}};
    for (const auto& [w, h] : std::vector<std::pair<int, int>>{{371, 140}, {300, 100}, {120, 60}}) {
        SCOPED_TRACE(juce::String(w) + " x " + juce::String(h));
        StereoWidthComponent view;
        view.setSize(w, h);
        // One pixel in from the bounds, so a handle that merely touches the edge counts as
        // outside.
        const auto inside = view.getLocalBounds().toFloat().reduced(1.0f);
        const juce::Rectangle<float> labels[] = {view.getUpperLabelArea(), view.getLowerLabelArea(),
                                                 view.getTimeAxisArea()};
        for (const auto& label : labels)
            EXPECT_TRUE(view.getLocalBounds().toFloat().contains(label)) << label.toString();
        for (const Points& points : {extremes, flat}) {
            view.setPoints(points);
            for (const auto& point : view.getPoints())
                for (const auto centre : {view.upperHandle(point), view.lowerHandle(point)}) {
                    const auto handle =
                        juce::Rectangle<float>(2 * kReach, 2 * kReach).withCentre(centre);
                    EXPECT_TRUE(inside.contains(handle)) << handle.toString();
                    for (const auto& label : labels)
                        EXPECT_FALSE(label.intersects(handle))
                            << label.toString() << " under " << handle.toString();
                }
            // Painted: nothing of a handle or the curve on the view's edge.
            const auto image = paintToImage(view);
            // Faint pixels, with alpha 0x30 or less, are ignored. The rest are compared as if
            // opaque, so a half-covered edge pixel of the curve still counts.
            const auto curveAt = [&image](int x, int y) {
                const auto pixel = image.getPixelAt(x, y);
                return pixel.getAlpha() > 0x30 &&
                       near(pixel.withAlpha(1.0f), juce::Colour(style::curve), 40);
            };
            // Corner pixels are counted twice, which does no harm because the expected total is 0.
            int onEdge = 0;
            for (int x = 0; x < w; ++x)
                onEdge += curveAt(x, 0) + curveAt(x, h - 1);
            for (int y = 0; y < h; ++y)
                onEdge += curveAt(0, y) + curveAt(w - 1, y);
            EXPECT_EQ(onEdge, 0);
        }
    }
}

TEST(StereoWidthComponent, MirroredHandlesCentreLineAndPlayheadAreWhereThePlotSays) {
    WidthFixture f;
    f.gesture.getStereoWidthValue().set({{0, 0}, {0.5f, 90}, {1, 0}});
    auto image = paintToImage(f.view);
    // A width of 90 is 0.5 in the view, so the handles of the middle point are at 57 - 25 = 32 and
    // 57 + 25 = 82. Both are hollow and show the well colour at their centres.
    EXPECT_TRUE(near(image.getPixelAt(170, 32), juce::Colour(style::insetWell), 8)) << "upper";
    EXPECT_TRUE(near(image.getPixelAt(170, 82), juce::Colour(style::insetWell), 8)) << "lower";
    EXPECT_TRUE(near(image.getPixelAt(100, 57), juce::Colour(style::guide), 4)) << "centre line";

    StereoWidthPlayheadAdapter playhead(f.view);
    playhead.setEnabled(true);
    playhead.setPosition(0.25f);
    image = paintToImage(f.view);
    // A quarter of the 300 px plot is 75 px from its left edge at x 20. At y 95 the sample is
    // below the lowest handle, at y 82, so the playhead is seen by itself.
    const auto line = image.getPixelAt(20 + 75, 95);
    // The line is translucent, so its strength is checked first and its colour then compared with
    // the alpha taken out.
    EXPECT_GT(line.getAlpha(), 0x60);
    EXPECT_TRUE(near(line.withAlpha(1.0f), juce::Colour(style::accentBright), 10));
}

} // namespace
} // namespace tk::qel
