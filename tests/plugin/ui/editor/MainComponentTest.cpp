// The edit view: the three columns' layout and the rebuild of the gesture
// editor and the inspector on every selection, driven by the real mount
// presenter from clicks on the list's cards.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/factory/IGestureEditorFactory.h"
#include "core/model/gesture/Gesture.h"
#include "plugin/ui/editor/MainComponent.h"
#include "support/plugin/GestureListFixture.h"
#include "support/uicore/SyntheticMouse.h"

namespace tk::qel {
namespace {

// Columns that record when they are built and destroyed.
struct ColumnLog {
    // Entries stand in the order they happened, such as "build editor Alpha", so the tests can
    // compare the order of construction and destruction.
    std::vector<std::string> events;
};

// The destructor writes to the log too, so the log must outlive the column.
class LoggedColumn : public juce::Component {
public:
    LoggedColumn(ColumnLog& log, std::string name)
        : log_(log)
        , name_(std::move(name)) {
        log_.events.push_back("build " + name_);
    }
    ~LoggedColumn() override { log_.events.push_back("destroy " + name_); }

private:
    ColumnLog& log_;
    std::string name_;
};

class LoggedColumns : public IGestureColumnsBuilder {
public:
    explicit LoggedColumns(ColumnLog& log)
        : log_(log) {}
    // The gesture's name is read once, at building. A later rename would not change what the
    // column logs when it is destroyed.
    std::unique_ptr<juce::Component> buildEditor(core::Gesture& gesture) override {
        return std::make_unique<LoggedColumn>(log_, "editor " + gesture.getNameValue().get());
    }
    std::unique_ptr<juce::Component> buildInspector(core::Gesture& gesture) override {
        return std::make_unique<LoggedColumn>(log_, "inspector " + gesture.getNameValue().get());
    }

private:
    ColumnLog& log_;
};

// The room and the log are declared before the view, so both still exist while the view's columns
// are destroyed and write their last entries.
class EditView : public ::testing::Test {
protected:
    void build(int width = 948, int height = 571) {
        view = std::make_unique<MainComponent>(open.room, open.renderStates, open.roomInUse,
                                               std::make_unique<LoggedColumns>(log),
                                               test::recordingPopups(popups));
        view->setBounds(0, 0, width, height);
        // This presenter links the room's selection to the view's mount and unmount. Without it a
        // click on a card would change the room but build no columns.
        view->addPresenter(
            core::gestureEditorFactory().createGestureEditorMountPresenter(*view, open.room));
        // The qualified name picks the JUCE version, since the view also has the setVisible of
        // core::IShowable.
        view->juce::Component::setVisible(true);
    }
    GestureRowComponent& card(int row) { return *test::cardAt(view->gestureList().table(), row); }

    test::OpenRoom open;
    test::PopupLog popups;
    ColumnLog log;
    std::unique_ptr<MainComponent> view;
};

TEST_F(EditView, ColumnWidthsAtTheEditorSizeAndAtAHundredPixels) {
    open.addGestures({"Alpha"});
    struct Case {
        int width;
        juce::Rectangle<int> list, editor, inspector;
    };
    // Both widths fit a list of 30 percent, an editor of 40 percent less the 8 pixel gap, and an
    // inspector that takes the rest. For 948 that is 284, 379 - 8 = 371 and 948 - 671 = 277; for
    // 100 it is 30, 32 and 22.
    for (const auto& c :
         std::vector<Case>{{948, {0, 0, 284, 571}, {292, 0, 371, 571}, {671, 0, 277, 571}},
                           {100, {0, 0, 30, 571}, {38, 0, 32, 571}, {78, 0, 22, 571}}}) {
        SCOPED_TRACE(c.width);
        build(c.width);
        uicore::testing::SyntheticMouse(card(0)).press(150, 50);
        ASSERT_NE(view->gestureEditor(), nullptr);
        EXPECT_EQ(view->gestureList().getBounds(), c.list);
        EXPECT_EQ(view->gestureEditor()->getBounds(), c.editor);
        EXPECT_EQ(view->inspector()->getBounds(), c.inspector);
        EXPECT_EQ(view->confirmation().getBounds(), juce::Rectangle<int>(0, 0, c.width, 571));
        EXPECT_FALSE(view->confirmation().isVisible());
        // build() makes the new view before it lets go of the old one, so without this reset two
        // views would share the room for a moment.
        view.reset();
    }
}

TEST_F(EditView, EverySelectionRebuildsBothColumnsOldOnesFirst) {
    open.addGestures({"Alpha", "Beta"});
    build();                                                 // the room selects its first gesture
    uicore::testing::SyntheticMouse(card(0)).press(150, 50); // no change
    uicore::testing::SyntheticMouse(card(1)).press(150, 50);
    // A direct mount passes by the presenter and rebuilds even for the gesture already shown,
    // unlike the click on the selected card above.
    view->mount(open.room.getGesture(1)); // the same gesture again
    // The columns are replaced one after the other: the old editor goes before the new one is
    // built, while the old inspector lives until the new editor stands.
    EXPECT_EQ(log.events, (std::vector<std::string>{
                              "build editor Alpha", "build inspector Alpha", "destroy editor Alpha",
                              "build editor Beta", "destroy inspector Alpha",
                              "build inspector Beta", "destroy editor Beta", "build editor Beta",
                              "destroy inspector Beta", "build inspector Beta"}));
    EXPECT_TRUE(view->gestureEditor()->isVisible());
    // The gesture editor sits directly in front of the confirmation in the child order, also after
    // several rebuilds.
    EXPECT_EQ(view->getIndexOfChildComponent(view->gestureEditor()),
              view->getIndexOfChildComponent(&view->confirmation()) + 1);

    log.events.clear();
    view->gestureList().deleteButton().triggerClick(); // deletes Beta, selects Alpha
    test::runMessages();
    // Only the first and last events are fixed here, so the deletion may cause further rebuilds in
    // between.
    EXPECT_EQ(log.events.front(), "destroy editor Beta");
    EXPECT_EQ(log.events.back(), "build inspector Alpha");

    log.events.clear();
    open.room.getSelectedGestureIndexValue().set(std::nullopt);
    EXPECT_EQ(log.events,
              (std::vector<std::string>{"destroy editor Alpha", "destroy inspector Alpha"}));
    EXPECT_EQ(view->gestureEditor(), nullptr);
    // The count stays at the two events of the deselection, so unmounting twice is harmless.
    view->unmount(); // nothing mounted: nothing happens
    EXPECT_EQ(log.events.size(), 2u);
}

TEST_F(EditView, DestructionTakesThePresentersFirstThenTheColumns) {
    open.addGestures({"Alpha"});
    build();
    uicore::testing::SyntheticMouse(card(0)).press(150, 50);
    log.events.clear();
    view.reset();
    // The inspector goes first here, while unmount destroys the editor first. The order thus shows
    // that the columns went with the view itself and not through an unmount.
    EXPECT_EQ(log.events,
              (std::vector<std::string>{"destroy inspector Alpha", "destroy editor Alpha"}));
}

TEST_F(EditView, HidingTheViewKeepsTheMountedColumns) {
    open.addGestures({"Alpha"});
    build();
    uicore::testing::SyntheticMouse(card(0)).press(150, 50);
    // The call goes through the interface and the result is read from the JUCE component, so both
    // must share one visible state.
    core::IShowable& face = *view;
    face.setVisible(false);
    EXPECT_FALSE(view->isVisible());
    EXPECT_NE(view->gestureEditor(), nullptr);
    face.setVisible(true);
    EXPECT_TRUE(view->isVisible());
}

} // namespace
} // namespace tk::qel
