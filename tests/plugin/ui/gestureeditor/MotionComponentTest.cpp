// The motion editor: its point list, clicks, drags and shift-clicks, the
// report at the end of an edit, and what it paints where.
#include <gtest/gtest.h>
#include <memory>

#include <vector>

#include "core/factory/IGestureEditorFactory.h"
#include "core/model/gesture/Gesture.h"
#include "core/values/IPresenter.h"
#include "plugin/ui/editor/Style.h"
#include "plugin/ui/gestureeditor/motion/MotionEditableAdapter.h"
#include "plugin/ui/gestureeditor/motion/MotionPlayheadAdapter.h"
#include "plugin/ui/gestureeditor/motion/MotionReferenceLinesAdapter.h"
#include "plugin/ui/gestureeditor/motion/MotionViewAdapter.h"
#include "plugin/ui/gestureeditor/motion/MotionWaveformAdapter.h"
#include "support/core/PresenterTestRoom.h"
#include "support/uicore/SyntheticMouse.h"
#include "support/uicore/WidgetImages.h"

namespace tk::qel {
namespace {

using Points = std::vector<juce::Point<float>>;
using uicore::test::countNear;
using uicore::test::near;
using uicore::test::paintToImage;
using uicore::testing::SyntheticMouse;

// A 330 x 114 view: the plot is (23, 7, 300, 100), so time t is at x
// 23 + 300 t and path position p at y 107 - 100 p.
struct MotionFixture {
    // The presenter brings the gesture's stored motion into the view, so a test starts with the
    // two end points of a new gesture unless it sets others.
    MotionFixture() {
        view.setSize(330, 114);
        presenter = core::gestureEditorFactory().createGestureMotionPresenter(
            std::make_unique<MotionViewAdapter>(view), gesture.getMotionValue());
    }
    std::vector<core::MotionNode> model() const { return gesture.getMotionValue().get(); }

    // gesture refers into roomModel, and presenter comes last so that it is destroyed before the
    // view and the gesture's value it connects.
    test::PresenterTestRoom roomModel;
    core::Gesture& gesture = roomModel.add("Motion", 60);
    MotionComponent view;
    std::unique_ptr<core::IPresenter> presenter;
};

TEST(MotionComponent, SetPointsSortsClampsAndPinsTheEnds) {
    MotionComponent view;
    struct Case {
        Points given;
        Points expected;
    };
    // Fewer than two points give the plain diagonal. In the third case sorting by time puts 0.2
    // first and 0.7 last; these become the ends at times 0 and 1, their positions clamped from -1
    // to 0 and from 2 to 1, while the middle point is kept as given. In the fourth just the times
    // are out of range, so the positions 0.2 and 0.3 survive.
    const std::vector<Case> cases{
        {{}, {{0, 0}, {1, 1}}},
        {{{0.5f, 0.5f}}, {{0, 0}, {1, 1}}},
        {{{0.7f, 2.0f}, {0.2f, -1.0f}, {0.4f, 0.5f}}, {{0, 0}, {0.4f, 0.5f}, {1, 1}}},
        {{{-3.0f, 0.2f}, {5.0f, 0.3f}}, {{0, 0.2f}, {1, 0.3f}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given.size());
        view.setPoints(c.given);
        EXPECT_EQ(view.getPoints(), c.expected);
    }
}

TEST(MotionComponent, AClickAddsAPointDraggedUntilReleaseThenTheModelHoldsIt) {
    MotionFixture f;
    SyntheticMouse mouse(f.view);
    // Time 0.5, position 0.2: away from both ends and off the diagonal, so this press adds a point
    // instead of grabbing one.
    mouse.press(23.0f + 150.0f, 107.0f - 20.0f);
    EXPECT_EQ(f.view.getPoints().size(), 3u);
    // The new point is already being dragged with the same press, and takes index 1 because the
    // points stay in order of time.
    EXPECT_EQ(f.view.getDraggedIndex(), 1);
    // 90 / 300 gives time 0.3 and 70 / 100 gives position 0.7, the values the model holds after
    // release.
    mouse.drag(23.0f + 90.0f, 107.0f - 70.0f);
    EXPECT_EQ(f.model().size(), 2u) << "nothing written while dragging";
    mouse.release(23.0f + 90.0f, 107.0f - 70.0f);
    ASSERT_EQ(f.model().size(), 3u);
    EXPECT_NEAR(f.model()[1].time, 0.3f, 1e-5f);
    EXPECT_NEAR(f.model()[1].position, 0.7f, 1e-5f);
}

TEST(MotionComponent, ClicksBeyondThePlotStillLandBetweenTheEnds) {
    // The plot runs from x 23 to 323, so these presses fall left and right of it, at times of
    // about -0.08 and 1.02 if left unclamped.
    for (const float x : {0.0f, 329.0f}) {
        SCOPED_TRACE(x);
        MotionComponent view;
        view.setSize(330, 114);
        view.setPoints({{0, 0}, {1, 1}});
        SyntheticMouse mouse(view);
        mouse.press(x, 50.0f);
        mouse.release(x, 50.0f);
        ASSERT_EQ(view.getPoints().size(), 3u);
        // An unclamped time would put the new point before the first or after the last and so make
        // it an end; the original ends must stay where they were.
        EXPECT_EQ(view.getPoints().front(), juce::Point<float>(0, 0));
        EXPECT_EQ(view.getPoints().back(), juce::Point<float>(1, 1));
    }
}

TEST(MotionComponent, InAViewWithNoPlotWidthNewPointsStartAtTimeZeroAfterTheFirst) {
    MotionComponent view;
    // The margins beside the plot take 23 + 7 = 30 px, more than the 12 given, so there is no
    // width by which to divide a pixel distance into a time.
    view.setSize(12, 112);
    view.setPoints({{0, 0}, {1, 1}});
    SyntheticMouse mouse(view);
    mouse.press(8.0f, 30.0f);
    mouse.release(8.0f, 30.0f);
    ASSERT_EQ(view.getPoints().size(), 3u);
    // With no width every press counts as time 0. The new point shares that time with the first
    // one and must come after it, so that the first stays the end point.
    EXPECT_EQ(view.getPoints()[1].x, 0.0f);
    EXPECT_EQ(view.getPoints().front(), juce::Point<float>(0, 0));
}

TEST(MotionComponent, DragsKeepInteriorPointsInsideTheirNeighboursAndEndsInTime) {
    MotionFixture f;
    f.gesture.getMotionValue().set({{0, 0}, {0.5f, 0.5f}, {1, 1}});
    SyntheticMouse mouse(f.view);
    mouse.press(173.0f, 57.0f);
    mouse.drag(400.0f, 200.0f); // past the last point and below the plot
    mouse.release(400.0f, 200.0f);
    // An interior point stops 0.001 short of its neighbour's time, here 1 - 0.001, so two points
    // never meet at one time by dragging. Below the plot the position clamps to 0.
    EXPECT_NEAR(f.model()[1].time, 0.999f, 1e-6f);
    EXPECT_EQ(f.model()[1].position, 0.0f);

    mouse.press(23.0f, 107.0f); // the first point
    // x 100 would be time 0.26, which an end point ignores; y 6 is one pixel above the plot's top
    // at 7, so the position clamps to 1.
    mouse.drag(100.0f, 6.0f);
    mouse.release(100.0f, 6.0f);
    EXPECT_EQ(f.model()[0].time, 0.0f) << "the first point moves only vertically";
    EXPECT_EQ(f.model()[0].position, 1.0f);
}

TEST(MotionComponent, ShiftClicksRemoveInteriorPointsOnly) {
    MotionFixture f;
    f.gesture.getMotionValue().set({{0, 0}, {0.5f, 0.5f}, {1, 1}});
    SyntheticMouse mouse(f.view);
    // The first two are the pixels of the end points; the third is empty space, where a shift
    // press must not add a point as a plain one does.
    for (const auto& [x, y] :
         std::vector<std::pair<float, float>>{{23.0f, 107.0f}, {323.0f, 7.0f}, {100.0f, 100.0f}}) {
        mouse.press(x, y, juce::ModifierKeys::shiftModifier);
        mouse.release(x, y);
    }
    EXPECT_EQ(f.model().size(), 3u) << "ends and empty space: nothing";
    // The model is read before the release, because a removal is complete with the press and has
    // no drag to wait for.
    mouse.press(173.0f, 57.0f, juce::ModifierKeys::shiftModifier);
    EXPECT_EQ(f.model().size(), 2u) << "reported at once";
    mouse.release(173.0f, 57.0f);
}

TEST(MotionComponent, DisablingDuringADragReportsItAndRefusesPresses) {
    MotionFixture f;
    MotionEditableAdapter editable(f.view);
    SyntheticMouse mouse(f.view);
    // Adds a point in the middle and leaves the button down, so the edit is still open when
    // editing is disabled.
    mouse.press(173.0f, 57.0f);
    editable.setEnabled(false);
    EXPECT_EQ(f.model().size(), 3u);
    mouse.press(100.0f, 30.0f);
    mouse.release(100.0f, 30.0f);
    // The view's own list is checked here, not the model: a refused press must not even add a
    // point that is merely waiting to be reported.
    EXPECT_EQ(f.view.getPoints().size(), 3u);
    editable.setEnabled(true);
    // The same press as the refused one now adds a fourth point, so it was the lock and not the
    // place that stopped it.
    mouse.press(100.0f, 30.0f);
    mouse.release(100.0f, 30.0f);
    EXPECT_EQ(f.model().size(), 4u);
}

// Every handle, the end points' included, stays whole inside the view, and
// each guide's number lies clear of every place a handle can reach: at the
// size the gesture editor gives the view and smaller.
TEST(MotionComponent, HandlesStayInsideTheViewAndClearOfTheGuideNumbers) {
    // A 10 px handle with its 1.5 px outline.
    constexpr float kReach = 5.75f;
    // Between them the two lists put an end handle in every corner of the plot and an interior one
    // on its top and its bottom edge, where a handle comes closest to leaving the view.
    const Points corners{{0, 0}, {0.5f, 1}, {1, 1}};
    const Points falling{{0, 1}, {0.5f, 0}, {1, 0}};
    const std::vector<float> guides{0.0f, 0.5f, 1.0f};
    for (const auto& [w, h] : std::vector<std::pair<int, int>>{{371, 140}, {330, 114}, {120, 60}}) {
        SCOPED_TRACE(juce::String(w) + " x " + juce::String(h));
        MotionComponent view;
        view.setSize(w, h);
        view.setReferenceLines(guides);
        // One pixel is kept free all round. In the 330 x 114 view a handle at time 1 reaches 323 +
        // 5.75 = 328.75, just inside 329, and one at the top reaches 7 - 5.75 = 1.25.
        const auto inside = view.getLocalBounds().toFloat().reduced(1.0f);
        for (const float guide : guides)
            EXPECT_TRUE(view.getLocalBounds().toFloat().contains(view.getNumberArea(guide)));
        for (const Points& points : {corners, falling}) {
            view.setPoints(points);
            // Any handle at time 0 or 1, at any height: the ends.
            for (const float y : {0.0f, 0.5f, 1.0f}) {
                for (const float x : {0.0f, 1.0f}) {
                    // The full reach on either side of the centre, outline included, at the pixel
                    // the view itself gives for that point.
                    const auto handle = juce::Rectangle<float>(2 * kReach, 2 * kReach)
                                            .withCentre(view.pointPixel({x, y}));
                    EXPECT_TRUE(inside.contains(handle)) << handle.toString();
                    for (const float guide : guides)
                        EXPECT_FALSE(view.getNumberArea(guide).intersects(handle))
                            << "number " << guide << " under " << handle.toString();
                }
            }
            // Painted: nothing of a handle or the curve on the view's edge.
            const auto image = paintToImage(view);
            // Very faint pixels are let through. For the others the alpha is taken out before
            // comparing, so a half-covered edge of the curve still counts as the curve's colour.
            const auto curveAt = [&image](int x, int y) {
                const auto pixel = image.getPixelAt(x, y);
                return pixel.getAlpha() > 0x30 &&
                       near(pixel.withAlpha(1.0f), juce::Colour(style::curve), 40);
            };
            // Adds up all four sides. Corner pixels are counted twice, which does not matter as
            // the total has to be 0.
            int onEdge = 0;
            for (int x = 0; x < w; ++x)
                onEdge += curveAt(x, 0) + curveAt(x, h - 1);
            for (int y = 0; y < h; ++y)
                onEdge += curveAt(0, y) + curveAt(w - 1, y);
            EXPECT_EQ(onEdge, 0);
        }
    }
}

TEST(MotionComponent, PaintsPointsGuidesPlayheadAndWaveformWhereThePlotSays) {
    MotionComponent view;
    view.setSize(330, 114);
    view.setPoints({{0, 0}, {0.5f, 0.25f}, {1, 1}});
    MotionReferenceLinesAdapter guides(view);
    // The guide at 3.0 lies beyond the end of the path and is held at 1.0 rather than dropped.
    guides.setReferenceLines({0.5f, 3.0f});
    EXPECT_EQ(view.getReferenceLines(), (std::vector<float>{0.5f, 1.0f}));
    auto image = paintToImage(view);
    // The point (0.5, 0.25) lies at x 23 + 150 and y 107 - 25.
    EXPECT_TRUE(near(image.getPixelAt(173, 82), juce::Colour(style::insetWell), 8)) << "point";
    // Position 0.5 is y 57. At x 200 the curve runs about 11 px lower, so the guide is what shows
    // there.
    EXPECT_TRUE(near(image.getPixelAt(200, 57), juce::Colour(style::guide), 4)) << "guide at 0.5";
    EXPECT_TRUE(near(image.getPixelAt(30, 57), juce::Colour(style::guide), 4))
        << "guides start at the plot's left edge, x 23";
    EXPECT_FALSE(near(image.getPixelAt(20, 57), juce::Colour(style::guide), 4));

    MotionWaveformAdapter waveform(view);
    // Ten samples for each of the plot's 300 px, all at 0.9, so the waveform has the same height
    // across the plot and the place to look for it can be chosen freely.
    waveform.setWaveformData(std::make_shared<const core::IMotionWaveform::Channels>(
        core::IMotionWaveform::Channels{std::vector<float>(3000, 0.9f)}));
    MotionPlayheadAdapter playhead(view);
    playhead.setPosition(0.8f);
    playhead.setEnabled(true);
    image = paintToImage(view);
    const juce::Colour cyan = juce::Colour(style::waveformCyan);
    // Asks for more than 20 of the square's 400 pixels, a loose bound that does not depend on
    // exactly how the waveform is drawn.
    EXPECT_GT(
        countNear(image, {240, 20, 20, 20}, cyan.withAlpha(static_cast<juce::uint8>(0x4C)), 40), 20)
        << "the waveform behind the curve";
    // 0.8 * 300 = 240 px into the plot. At y 90 the line is far below the curve, which is near y
    // 37 at that time.
    const auto playheadPixel = image.getPixelAt(23 + 240, 90);
    // The threshold is above the 0x4C of the waveform's colour, so the waveform alone could not
    // meet it.
    EXPECT_GT(playheadPixel.getAlpha(), 0x60) << "the playhead line at 0.8";
    EXPECT_GT(playheadPixel.getBlue(), playheadPixel.getRed());
}

} // namespace
} // namespace tk::qel
