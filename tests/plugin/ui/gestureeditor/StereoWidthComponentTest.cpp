// The stereo-width editor: mirrored handles, clicks on either side of the
// centre line, shift-clicks, the time axis and the playhead.
#include <gtest/gtest.h>

#include <vector>

#include "core/factory/IGestureEditorFactory.h"
#include "core/model/Gesture.h"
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

// A 312 x 126 view: plot (6, 6, 300, 100), centre line at y 56, a width v has
// its handles at 56 -+ 50 v.
struct WidthFixture {
    WidthFixture() {
        view.setSize(312, 126);
        presenter = core::gestureEditorFactory().createGestureStereoWidthPresenter(
            std::make_unique<StereoWidthViewAdapter>(view), gesture.getStereoWidthValue());
    }
    std::vector<core::WidthNode> model() const { return gesture.getStereoWidthValue().get(); }

    test::PresenterTestRoom roomModel;
    core::Gesture& gesture = roomModel.add("Wide", 60);
    StereoWidthComponent view;
    std::unique_ptr<core::IPresenter> presenter;
};

TEST(StereoWidthComponent, SetPointsClampsToPlusMinusOneAndDefaultsToNoSpread) {
    StereoWidthComponent view;
    view.setPoints({{0.5f, 3.0f}});
    EXPECT_EQ(view.getPoints(), (Points{{0, 0}, {1, 0}}));
    view.setPoints({{0.9f, -4.0f}, {0.1f, 2.0f}, {0.5f, -0.5f}});
    EXPECT_EQ(view.getPoints(), (Points{{0, 1}, {0.5f, -0.5f}, {1, -1}}));
}

TEST(StereoWidthComponent, AClickBelowTheCentreAddsAPositiveWidthWhoseLowerHandleFollows) {
    WidthFixture f;
    SyntheticMouse mouse(f.view);
    mouse.press(156.0f, 56.0f + 25.0f);
    ASSERT_EQ(f.view.getPoints().size(), 3u);
    EXPECT_FLOAT_EQ(f.view.getPoints()[1].y, 0.5f);
    EXPECT_TRUE(f.view.isLowerHandleDragged());
    mouse.drag(156.0f, 56.0f + 40.0f);
    EXPECT_EQ(f.model().size(), 2u) << "nothing written while dragging";
    mouse.drag(156.0f, 56.0f - 30.0f); // the lower handle dragged above the centre
    mouse.release(156.0f, 56.0f - 30.0f);
    ASSERT_EQ(f.model().size(), 3u);
    EXPECT_NEAR(f.model()[1].width, -0.6f * 180.0f, 1e-3f) << "negative: the channels swap";
}

TEST(StereoWidthComponent, ShiftClicksResetEndsRemoveInteriorPointsAndIgnoreEmptySpace) {
    WidthFixture f;
    f.gesture.getStereoWidthValue().set({{0, 90}, {0.5f, 45}, {1, -90}});
    SyntheticMouse mouse(f.view);
    mouse.press(100.0f, 20.0f, juce::ModifierKeys::shiftModifier);
    mouse.release(100.0f, 20.0f);
    EXPECT_EQ(f.model().size(), 3u);
    // The first point's lower handle (v = 0.5: y 81) and the last one's upper
    // handle (v = -0.5: y 81 too).
    mouse.press(6.0f, 81.0f, juce::ModifierKeys::shiftModifier);
    mouse.release(6.0f, 81.0f);
    mouse.press(306.0f, 81.0f, juce::ModifierKeys::shiftModifier);
    mouse.release(306.0f, 81.0f);
    ASSERT_EQ(f.model().size(), 3u);
    EXPECT_EQ(f.model()[0].width, 0.0f);
    EXPECT_EQ(f.model()[2].width, 0.0f);
    mouse.press(156.0f, 56.0f - 12.5f, juce::ModifierKeys::shiftModifier);
    EXPECT_EQ(f.model().size(), 2u);
    mouse.release(156.0f, 56.0f - 12.5f);
}

TEST(StereoWidthComponent, AFlatViewHasNoHeightSoEveryWidthIsZero) {
    StereoWidthComponent view;
    view.setSize(312, 26);
    view.setPoints({{0, 0}, {1, 0}});
    SyntheticMouse mouse(view);
    mouse.press(156.0f, 20.0f);
    mouse.drag(156.0f, 0.0f);
    mouse.release(156.0f, 0.0f);
    ASSERT_EQ(view.getPoints().size(), 3u);
    EXPECT_EQ(view.getPoints()[1].y, 0.0f);
}

TEST(StereoWidthComponent, TheDurationNeverReadsNegative) {
    StereoWidthComponent view;
    StereoWidthAxisAdapter axis(view);
    for (const auto& [pushed, shown] :
         std::vector<std::pair<float, float>>{{3.5f, 3.5f}, {-2.0f, 0.0f}, {-0.0f, 0.0f}}) {
        axis.setDuration(pushed);
        EXPECT_EQ(view.getDuration(), shown);
        EXPECT_FALSE(std::signbit(view.getDuration()));
    }
}

TEST(StereoWidthComponent, MirroredHandlesCentreLineAndPlayheadAreWhereThePlotSays) {
    WidthFixture f;
    f.gesture.getStereoWidthValue().set({{0, 0}, {0.5f, 90}, {1, 0}});
    auto image = paintToImage(f.view);
    EXPECT_TRUE(near(image.getPixelAt(156, 31), juce::Colour(style::insetWell), 8)) << "upper";
    EXPECT_TRUE(near(image.getPixelAt(156, 81), juce::Colour(style::insetWell), 8)) << "lower";
    EXPECT_TRUE(near(image.getPixelAt(100, 56), juce::Colour(style::guide), 4)) << "centre line";

    StereoWidthPlayheadAdapter playhead(f.view);
    playhead.setEnabled(true);
    playhead.setPosition(0.25f);
    image = paintToImage(f.view);
    const auto line = image.getPixelAt(6 + 75, 95);
    EXPECT_GT(line.getAlpha(), 0x60);
    EXPECT_TRUE(near(line.withAlpha(1.0f), juce::Colour(style::accentBright), 10));
}

} // namespace
} // namespace tk::qel
