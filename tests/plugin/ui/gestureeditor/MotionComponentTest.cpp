// The motion editor: its point list, clicks, drags and shift-clicks, the
// report at the end of an edit, and what it paints where.
#include <gtest/gtest.h>

#include <vector>

#include "core/factory/IGestureEditorFactory.h"
#include "core/model/Gesture.h"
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

// A 312 x 112 view: the plot is (6, 6, 300, 100), so time t is at x 6 + 300 t
// and path position p at y 106 - 100 p.
struct MotionFixture {
    MotionFixture() {
        view.setSize(312, 112);
        presenter = core::gestureEditorFactory().createGestureMotionPresenter(
            std::make_unique<MotionViewAdapter>(view), gesture.getMotionValue());
    }
    std::vector<core::MotionNode> model() const { return gesture.getMotionValue().get(); }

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
    mouse.press(6.0f + 150.0f, 106.0f - 20.0f);
    EXPECT_EQ(f.view.getPoints().size(), 3u);
    EXPECT_EQ(f.view.getDraggedIndex(), 1);
    mouse.drag(6.0f + 90.0f, 106.0f - 70.0f);
    EXPECT_EQ(f.model().size(), 2u) << "nothing written while dragging";
    mouse.release(6.0f + 90.0f, 106.0f - 70.0f);
    ASSERT_EQ(f.model().size(), 3u);
    EXPECT_NEAR(f.model()[1].time, 0.3f, 1e-5f);
    EXPECT_NEAR(f.model()[1].position, 0.7f, 1e-5f);
}

TEST(MotionComponent, ClicksBeyondThePlotStillLandBetweenTheEnds) {
    for (const float x : {0.0f, 311.0f}) {
        SCOPED_TRACE(x);
        MotionComponent view;
        view.setSize(312, 112);
        view.setPoints({{0, 0}, {1, 1}});
        SyntheticMouse mouse(view);
        mouse.press(x, 50.0f);
        mouse.release(x, 50.0f);
        ASSERT_EQ(view.getPoints().size(), 3u);
        EXPECT_EQ(view.getPoints().front(), juce::Point<float>(0, 0));
        EXPECT_EQ(view.getPoints().back(), juce::Point<float>(1, 1));
    }
}

TEST(MotionComponent, InAViewWithNoPlotWidthNewPointsStartAtTimeZeroAfterTheFirst) {
    MotionComponent view;
    view.setSize(12, 112);
    view.setPoints({{0, 0}, {1, 1}});
    SyntheticMouse mouse(view);
    mouse.press(8.0f, 30.0f);
    mouse.release(8.0f, 30.0f);
    ASSERT_EQ(view.getPoints().size(), 3u);
    EXPECT_EQ(view.getPoints()[1].x, 0.0f);
    EXPECT_EQ(view.getPoints().front(), juce::Point<float>(0, 0));
}

TEST(MotionComponent, DragsKeepInteriorPointsInsideTheirNeighboursAndEndsInTime) {
    MotionFixture f;
    f.gesture.getMotionValue().set({{0, 0}, {0.5f, 0.5f}, {1, 1}});
    SyntheticMouse mouse(f.view);
    mouse.press(156.0f, 56.0f);
    mouse.drag(400.0f, 200.0f); // past the last point and below the plot
    mouse.release(400.0f, 200.0f);
    EXPECT_NEAR(f.model()[1].time, 0.999f, 1e-6f);
    EXPECT_EQ(f.model()[1].position, 0.0f);

    mouse.press(6.0f, 106.0f); // the first point
    mouse.drag(100.0f, 6.0f);
    mouse.release(100.0f, 6.0f);
    EXPECT_EQ(f.model()[0].time, 0.0f) << "the first point moves only vertically";
    EXPECT_EQ(f.model()[0].position, 1.0f);
}

TEST(MotionComponent, ShiftClicksRemoveInteriorPointsOnly) {
    MotionFixture f;
    f.gesture.getMotionValue().set({{0, 0}, {0.5f, 0.5f}, {1, 1}});
    SyntheticMouse mouse(f.view);
    for (const auto& [x, y] :
         std::vector<std::pair<float, float>>{{6.0f, 106.0f}, {306.0f, 6.0f}, {100.0f, 100.0f}}) {
        mouse.press(x, y, juce::ModifierKeys::shiftModifier);
        mouse.release(x, y);
    }
    EXPECT_EQ(f.model().size(), 3u) << "ends and empty space: nothing";
    mouse.press(156.0f, 56.0f, juce::ModifierKeys::shiftModifier);
    EXPECT_EQ(f.model().size(), 2u) << "reported at once";
    mouse.release(156.0f, 56.0f);
}

TEST(MotionComponent, DisablingDuringADragReportsItAndRefusesPresses) {
    MotionFixture f;
    MotionEditableAdapter editable(f.view);
    SyntheticMouse mouse(f.view);
    mouse.press(156.0f, 56.0f);
    editable.setEnabled(false);
    EXPECT_EQ(f.model().size(), 3u);
    mouse.press(100.0f, 30.0f);
    mouse.release(100.0f, 30.0f);
    EXPECT_EQ(f.view.getPoints().size(), 3u);
    editable.setEnabled(true);
    mouse.press(100.0f, 30.0f);
    mouse.release(100.0f, 30.0f);
    EXPECT_EQ(f.model().size(), 4u);
}

TEST(MotionComponent, PaintsPointsGuidesPlayheadAndWaveformWhereThePlotSays) {
    MotionComponent view;
    view.setSize(312, 112);
    view.setPoints({{0, 0}, {0.5f, 0.25f}, {1, 1}});
    MotionReferenceLinesAdapter guides(view);
    guides.setReferenceLines({0.5f, 3.0f});
    EXPECT_EQ(view.getReferenceLines(), (std::vector<float>{0.5f, 1.0f}));
    auto image = paintToImage(view);
    EXPECT_TRUE(near(image.getPixelAt(156, 81), juce::Colour(style::insetWell), 8)) << "point";
    EXPECT_TRUE(near(image.getPixelAt(200, 56), juce::Colour(style::guide), 4)) << "guide at 0.5";
    EXPECT_TRUE(near(image.getPixelAt(30, 56), juce::Colour(style::guide), 4))
        << "guides start at x 24";
    EXPECT_FALSE(near(image.getPixelAt(20, 56), juce::Colour(style::guide), 4));

    MotionWaveformAdapter waveform(view);
    waveform.setWaveformData({std::vector<float>(3000, 0.9f)});
    MotionPlayheadAdapter playhead(view);
    playhead.setPosition(0.8f);
    playhead.setEnabled(true);
    image = paintToImage(view);
    const juce::Colour cyan = juce::Colour(style::waveformCyan);
    EXPECT_GT(
        countNear(image, {240, 20, 20, 20}, cyan.withAlpha(static_cast<juce::uint8>(0x4C)), 40), 20)
        << "the waveform behind the curve";
    const auto playheadPixel = image.getPixelAt(6 + 240, 90);
    EXPECT_GT(playheadPixel.getAlpha(), 0x60) << "the playhead line at 0.8";
    EXPECT_GT(playheadPixel.getBlue(), playheadPixel.getRed());
}

} // namespace
} // namespace tk::qel
