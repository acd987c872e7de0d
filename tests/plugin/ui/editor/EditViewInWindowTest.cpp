// The edit view inside the real editor window over the real plug-in core:
// its three columns where the window's layout puts them, the real gesture
// editor and inspector rebuilt for each selected gesture, and the trim
// overlay opened from the inspector over the whole window.
#include <gtest/gtest.h>

#include <memory>

#include "plugin/ui/editor/PluginEditor.h"
#include "plugin/ui/gestureeditor/EditorComponent.h"
#include "plugin/ui/gesturelist/GestureRowComponent.h"
#include "plugin/ui/inspector/InspectorComponent.h"
#include "support/plugin/GestureListFixture.h"
#include "support/plugin/ProcessorWithRoom.h"
#include "support/uicore/SyntheticMouse.h"
#include "support/uicore/WidgetImages.h"

namespace tk::qel {
namespace {

using Rect = juce::Rectangle<int>;
using uicore::testing::SyntheticMouse;

// The processor room is declared before the editor, so the window is destroyed first even without
// the reset in TearDown.
class EditViewInWindow : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(core.start()) << "the first render is stored";
        // A fatal failure in open() ends only that helper, but GoogleTest skips the test body
        // after any fatal failure in SetUp, so the tests can use the editor unchecked.
        open();
    }
    void TearDown() override { editor.reset(); }
    void open() {
        // JUCE hands back the processor's active editor if there is one, so this may be called
        // only while no window is held. The cast gives null for an editor of another type, which
        // the assertion then reports.
        editor.reset(dynamic_cast<PluginEditor*>(core.processor->createEditorIfNeeded()));
        ASSERT_NE(editor, nullptr);
    }
    MainComponent& view() { return editor->editView(); }
    // Looked up again on each call, because a new selection destroys the old column and a kept
    // pointer would dangle. Null means either no column or a component of another type.
    EditorComponent* column() { return dynamic_cast<EditorComponent*>(view().gestureEditor()); }
    InspectorComponent* inspector() {
        return dynamic_cast<InspectorComponent*>(view().inspector());
    }
    // The lookup is dereferenced unchecked, so the row must already have its card.
    GestureRowComponent& card(int row) { return *test::cardAt(view().gestureList().table(), row); }

    test::ProcessorWithRoom core;
    std::unique_ptr<PluginEditor> editor;
};

TEST_F(EditViewInWindow, TheBodyHoldsTheEditViewWithTheThreeColumnsAtTheirWidths) {
    EXPECT_EQ(view().getParentComponent(), editor.get());
    // The window is 960 wide with 6 pixels free on each side, which leaves 948. The height runs
    // from 36 to 607.
    EXPECT_EQ(view().getBounds(), Rect(6, 36, 948, 571));
    EXPECT_TRUE(view().isVisible());
    // The room's selected gesture is mounted as the window opens.
    ASSERT_NE(column(), nullptr);
    ASSERT_NE(inspector(), nullptr);
    // The columns stand 8 pixels apart and fill the width: 284 + 8 = 292, 292 + 371 + 8 = 671, and
    // 671 + 277 = 948.
    EXPECT_EQ(view().gestureList().getBounds(), Rect(0, 0, 284, 571));
    EXPECT_EQ(column()->getBounds(), Rect(292, 0, 371, 571));
    EXPECT_EQ(inspector()->getBounds(), Rect(671, 0, 277, 571));
    for (juce::Component* shown :
         {static_cast<juce::Component*>(&view().gestureList()),
          static_cast<juce::Component*>(column()), static_cast<juce::Component*>(inspector())})
        EXPECT_TRUE(shown->isVisible());
    // The columns survive a trip to the observe view.
    juce::Component* before = column();
    // Switching modes must only hide the edit view. The pointer compared afterwards shows that the
    // gesture editor was kept, not rebuilt.
    core.processor->appState.getViewModeValue().set(core::ViewMode::Observe);
    EXPECT_FALSE(view().isVisible());
    core.processor->appState.getViewModeValue().set(core::ViewMode::Edit);
    EXPECT_TRUE(view().isVisible());
    EXPECT_EQ(column(), before);
}

TEST_F(EditViewInWindow, SelectingAGestureRebuildsTheColumnsForIt) {
    core.processor->room.duplicateGesture(0, "Copy", 62);
    ASSERT_EQ(core.processor->room.getNumGesture(), 2);
    core::Gesture& copy = core.processor->room.getGesture(1);
    // A gain of its own lets the inspector's knob tell which of the two gestures it was built for.
    copy.getMixer().getGainValue().set(-6.0f);
    // Lets pending messages run, so that the list can make the card for the new row before card(1)
    // is used.
    test::runMessages();
    const auto firstPath = core.gesture().getTrajectoryValue().get();
    ASSERT_NE(inspector(), nullptr);
    EXPECT_DOUBLE_EQ(inspector()->mix().knob(0).getValue(),
                     static_cast<double>(core.gesture().getMixer().getGainValue().get()));

    // No messages are run after the press: the selection and the rebuild of both columns have to
    // be complete when it returns.
    SyntheticMouse(card(1)).press(150, 50);
    ASSERT_EQ(core.processor->room.getSelectedGestureIndexValue().get(), 1u);
    ASSERT_NE(column(), nullptr);
    ASSERT_NE(inspector(), nullptr);
    EXPECT_DOUBLE_EQ(inspector()->mix().knob(0).getValue(), -6.0);
    EXPECT_EQ(column()->getBounds(), Rect(292, 0, 371, 571));
    EXPECT_EQ(inspector()->getBounds(), Rect(671, 0, 277, 571));

    // The top view edits the selected gesture's path, not the first one's.
    auto& top = column()->getTopView();
    const auto path = copy.getTrajectoryValue().get();
    ASSERT_FALSE(path.empty());
    // Converting the model position to pixels puts the press on the first path point whatever the
    // view's scale.
    const auto start = top.toPixel(path[0].position);
    SyntheticMouse mouse(top);
    mouse.press(start.x, start.y);
    mouse.drag(start.x - 20.0f, start.y + 30.0f);
    // The release is 40 pixels left and 60 down from the press. Only the fact that the point moved
    // is checked, not the distance.
    mouse.release(start.x - 40.0f, start.y + 60.0f);
    EXPECT_NE(copy.getTrajectoryValue().get()[0].position, path[0].position);
    EXPECT_EQ(core.gesture().getTrajectoryValue().get(), firstPath);

    // Nothing selected: no columns.
    core.processor->room.getSelectedGestureIndexValue().set(std::nullopt);
    EXPECT_EQ(view().gestureEditor(), nullptr);
    EXPECT_EQ(view().inspector(), nullptr);
}

TEST_F(EditViewInWindow, TheInspectorsTrimButtonOpensTheTrimOverlayOverTheWindow) {
    TrimComponent& trim = editor->trimOverlay();
    EXPECT_FALSE(trim.isVisible());
    EXPECT_EQ(trim.getBounds(), Rect(0, 0, 960, 700));
    // JUCE draws children with a higher index in front, so the overlay lies above the edit view
    // and below the room-in-use notice.
    EXPECT_GT(editor->getIndexOfChildComponent(&trim), editor->getIndexOfChildComponent(&view()));
    EXPECT_LT(editor->getIndexOfChildComponent(&trim),
              editor->getIndexOfChildComponent(&editor->roomInUseNotice()));
    ASSERT_NE(inspector(), nullptr);
    const juce::Image closed = uicore::test::paintToImage(*editor);

    // triggerClick only posts a message, so nothing has happened until the message loop runs.
    inspector()->source().trimButton().triggerClick();
    test::runMessages();
    EXPECT_TRUE(trim.isVisible());
    // Drawn over the header, the body and the keyboard alike.
    const juce::Image opened = uicore::test::paintToImage(*editor);
    // One point in the header, two in the outer columns of the body and one in the keyboard. Each
    // must differ from the picture taken while the overlay was closed.
    for (const auto& at : {juce::Point<int>(480, 15), juce::Point<int>(50, 300),
                           juce::Point<int>(900, 300), juce::Point<int>(480, 680)})
        EXPECT_FALSE(
            uicore::test::near(opened.getPixelAt(at.x, at.y), closed.getPixelAt(at.x, at.y), 1))
            << at.toString();
    EXPECT_EQ(trim.getParentComponent(), editor.get());

    trim.cancelButton().triggerClick();
    test::runMessages();
    EXPECT_FALSE(trim.isVisible());

    // Each rebuilt inspector opens the same overlay.
    core.processor->room.getSelectedGestureIndexValue().set(std::nullopt);
    // Going through no selection destroys the inspector and builds another, so the button clicked
    // next belongs to a new component.
    core.processor->room.getSelectedGestureIndexValue().set(0u);
    ASSERT_NE(inspector(), nullptr);
    inspector()->source().trimButton().triggerClick();
    test::runMessages();
    EXPECT_TRUE(trim.isVisible());
    editor.reset(); // closing the window with the overlay open
}

} // namespace
} // namespace tk::qel
