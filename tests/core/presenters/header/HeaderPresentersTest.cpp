/*
 * Checks the presenters that join the editor's header, its views, a name label and the gesture
 * editor mount to values in the app state and the room. A click or a set value goes in, and the
 * fakes record each call that comes out, so tests compare whole call histories as well as the last
 * state. Presenters apply the current value when they are created and follow changes until they
 * are destroyed. The fakes' shared states outlive the views, which lets tests check that a
 * destroyed presenter deleted what it owned and no longer reacts.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/factory/IGestureEditorFactory.h"
#include "core/factory/IGestureListFactory.h"
#include "core/factory/IHeaderFactory.h"
#include "core/factory/IValueFactory.h"
#include "core/factory/IWidgetPresenterFactory.h"
#include "core/model/app/AppState.h"
#include "core/model/gesture/Gesture.h"
#include "core/model/room/Room.h"
#include "core/values/IPresenter.h"
#include "core/values/Value.h"
#include "support/RecordingValueListener.h"
#include "support/core/PresenterTestRoom.h"
#include "support/platform/FakeManual.h"
#include "support/views/FakeButton.h"
#include "support/views/FakeGestureEditorMount.h"
#include "support/views/FakeLabel.h"
#include "support/views/FakeShowable.h"

namespace tk::qel::core {
namespace {

// The editor's header and body as the composition root builds them: the two
// view buttons, the edit and observe views, the room-in-use overlay and the
// help button, over one AppState.
class HeaderPresentersTest : public ::testing::Test {
protected:
    HeaderPresentersTest() {
        const IHeaderFactory& factory = headerFactory();
        auto editButton = std::make_unique<test::FakeButton>();
        // Each state is taken before its view is moved into a presenter, after which the local
        // pointer is empty.
        edit = editButton->state();
        auto observeButton = std::make_unique<test::FakeButton>();
        observe = observeButton->state();
        auto overlay = std::make_unique<Value<bool>>(false);
        // A plain pointer keeps the value within reach once the observe presenter owns it.
        roomOverlay = overlay.get();
        auto helpButton = std::make_unique<test::FakeButton>();
        help = helpButton->state();
        auto manualView = std::make_unique<test::FakeManual>();
        manual = manualView->state();

        // Both buttons get the same view mode value and differ only in the mode they stand for, so
        // a click on one also turns the other off.
        presenters.push_back(factory.createViewModeButtonPresenter(
            std::move(editButton), app.getViewModeValue(), ViewMode::Edit));
        presenters.push_back(factory.createViewModeButtonPresenter(
            std::move(observeButton), app.getViewModeValue(), ViewMode::Observe));
        presenters.push_back(factory.createMainShowablePresenter(editView, app.getViewModeValue()));
        presenters.push_back(factory.createObserveShowablePresenter(observeView, std::move(overlay),
                                                                    app.getViewModeValue()));
        presenters.push_back(
            factory.createRoomInUseVisibilityPresenter(inUseView, app.getRoomInUseValue()));
        presenters.push_back(
            factory.createManualButtonPresenter(std::move(helpButton), std::move(manualView)));
    }

    // Removes the presenters last to first, in reverse order of creation; destroying the vector as
    // a whole would not guarantee that order.
    ~HeaderPresentersTest() override {
        while (!presenters.empty())
            presenters.pop_back();
    }

    AppState app{valueFactory()};
    test::FakeShowable editView;
    test::FakeShowable observeView;
    test::FakeShowable inUseView;
    // Not owned. It points into what the observe view's presenter holds, so it must not be used
    // once `presenters` has been emptied.
    Value<bool>* roomOverlay = nullptr;
    std::shared_ptr<test::FakeButtonState> edit;
    std::shared_ptr<test::FakeButtonState> observe;
    std::shared_ptr<test::FakeButtonState> help;
    std::shared_ptr<test::FakeManual::State> manual;
    // Declared last, as these presenters refer to the app state and the views above and must be
    // gone before them.
    std::vector<std::unique_ptr<IPresenter>> presenters;
};

TEST_F(HeaderPresentersTest, ANewEditorShowsTheEditViewWithItsButtonOn) {
    // Comparing the whole list shows that creation sets the state exactly once, not merely that it
    // ends up right.
    EXPECT_EQ(edit->toggleStates, std::vector<bool>{true});
    EXPECT_EQ(observe->toggleStates, std::vector<bool>{false});
    EXPECT_EQ(editView.state()->visibleCalls, std::vector<bool>{true});
    EXPECT_EQ(observeView.state()->visibleCalls, std::vector<bool>{false});
    EXPECT_EQ(inUseView.state()->visibleCalls, std::vector<bool>{false});
}

TEST_F(HeaderPresentersTest,
       ClickingObserveSwitchesButtonsAndViewsAndClickingItAgainChangesNothing) {
    test::RecordingValueListener<ViewMode> heard;
    app.getViewModeValue().addListener(&heard);

    observe->click();
    EXPECT_EQ(edit->toggleStates.back(), false);
    EXPECT_EQ(observe->toggleStates.back(), true);
    EXPECT_EQ(editView.state()->visibleCalls.back(), false);
    EXPECT_EQ(observeView.state()->visibleCalls.back(), true);

    const auto editCalls = editView.state()->visibleCalls.size();
    observe->click();
    // One entry after two clicks: the second click sets off no change, so a click selects its mode
    // and does not toggle it.
    EXPECT_EQ(heard.values, std::vector<ViewMode>{ViewMode::Observe});
    EXPECT_EQ(editView.state()->visibleCalls.size(), editCalls);

    edit->click();
    EXPECT_EQ(editView.state()->visibleCalls.back(), true);
    EXPECT_EQ(observeView.state()->visibleCalls.back(), false);
    // The listener is a local of this test while the app state belongs to the fixture, so it must
    // be removed before it goes out of scope.
    app.getViewModeValue().removeListener(&heard);
}

TEST_F(HeaderPresentersTest, TheRoomOverlayHidesTheObserveViewOnlyInObserveMode) {
    observe->click();
    // The observe view is visible when the mode is Observe and the overlay is off. Here the mode
    // holds, so the overlay alone decides: true hides the view, false brings it back.
    roomOverlay->set(true);
    EXPECT_EQ(observeView.state()->visibleCalls.back(), false);
    roomOverlay->set(false);
    EXPECT_EQ(observeView.state()->visibleCalls.back(), true);

    edit->click();
    const auto editCalls = editView.state()->visibleCalls;
    // In edit mode the overlay leaves the edit view alone, without even a repeated call, and the
    // observe view stays hidden.
    roomOverlay->set(true);
    EXPECT_EQ(observeView.state()->visibleCalls.back(), false);
    EXPECT_EQ(editView.state()->visibleCalls, editCalls);

    // The overlay is still on from the edit mode, so returning to Observe must not reveal the
    // view: its state counts even if it changed while the view was hidden.
    observe->click();
    EXPECT_EQ(observeView.state()->visibleCalls.back(), false);
}

TEST_F(HeaderPresentersTest, TheRoomInUseOverlayFollowsTheFlagWhateverTheView) {
    observe->click();
    app.getRoomInUseValue().set(true);
    EXPECT_EQ(inUseView.state()->visibleCalls.back(), true);

    edit->click();
    EXPECT_EQ(inUseView.state()->visibleCalls.back(), true);
    app.getRoomInUseValue().set(false);
    // The three calls are the one at creation, the flag going on and the flag going off. The two
    // view clicks in between add none.
    EXPECT_EQ(inUseView.state()->visibleCalls, (std::vector<bool>{false, true, false}));
}

TEST(NoRoomVisibilityPresenter, TheCoverIsShownExactlyWhileNoRoomIsOpen) {
    Value<std::optional<std::string>> uuid{std::nullopt};
    test::FakeShowable cover;
    auto presenter = headerFactory().createNoRoomVisibilityPresenter(cover, uuid);
    EXPECT_EQ(cover.state()->visibleCalls, std::vector<bool>{true});
    uuid.set("6ba7b810-9dad-41d1-80b4-00c04fd430c8"); // a room opens
    uuid.set("3f2504e0-4f89-41d3-9a0c-0305e82c3301"); // another room opens
    uuid.set(std::nullopt);                           // the open room is deleted
    // One call for each change of the identifier, even where the result is the same: going from
    // one room to another repeats false.
    EXPECT_EQ(cover.state()->visibleCalls, (std::vector<bool>{true, false, false, true}));

    presenter.reset();
    uuid.set("6ba7b810-9dad-41d1-80b4-00c04fd430c8");
    // The identifier changed after the presenter was destroyed, and the count stays at the four
    // calls made before.
    EXPECT_EQ(cover.state()->visibleCalls.size(), 4u);

    // An instance that already has a room starts uncovered.
    test::FakeShowable second;
    presenter = headerFactory().createNoRoomVisibilityPresenter(second, uuid);
    EXPECT_EQ(second.state()->visibleCalls, std::vector<bool>{false});
}

TEST_F(HeaderPresentersTest, TheHelpButtonOpensTheManualOnEveryClick) {
    help->click();
    help->click();
    EXPECT_EQ(manual->openCount, 2);
    // The presenter does not touch the button's enabled state, so the button stays usable after a
    // click.
    EXPECT_TRUE(help->enabledCalls.empty());
}

TEST_F(HeaderPresentersTest, DestroyedPresentersDeleteWhatTheyOwnAndFollowNothing) {
    const auto editCalls = editView.state()->visibleCalls.size();
    const auto inUseCalls = inUseView.state()->visibleCalls.size();
    // The counts above are taken first, so any later call on the views, which outlive the
    // presenters, would show as a difference.
    while (!presenters.empty())
        presenters.pop_back();

    EXPECT_TRUE(edit->destroyed);
    EXPECT_TRUE(observe->destroyed);
    EXPECT_TRUE(help->destroyed);
    EXPECT_TRUE(manual->destroyed);
    app.getViewModeValue().set(ViewMode::Observe);
    app.getRoomInUseValue().set(true);
    EXPECT_EQ(editView.state()->visibleCalls.size(), editCalls);
    EXPECT_EQ(inUseView.state()->visibleCalls.size(), inUseCalls);
}

TEST(NameLabelPresenter, TheTitleShowsTheNameUnchangedAndFollowsARename) {
    Gesture gesture("Wasp", 60);
    auto label = std::make_unique<test::FakeLabel>();
    auto texts = label->state();
    auto presenter =
        widgetPresenterFactory().createNameLabelPresenter(std::move(label), gesture.getNameValue());

    // The leading spaces and the two UTF-8 bytes of one accented letter must reach the label as
    // they are, and so must the empty name that follows.
    gesture.getNameValue().set("  Hornet \xC3\xA9");
    gesture.getNameValue().set("");

    EXPECT_EQ(texts->texts, (std::vector<std::string>{"Wasp", "  Hornet \xC3\xA9", ""}));
    presenter.reset();
    EXPECT_TRUE(texts->destroyed);
    gesture.getNameValue().set("Bee");
    // The count stays at three: the rename to "Bee" comes after the presenter is gone.
    EXPECT_EQ(texts->texts.size(), 3u);
}

class GestureEditorMountPresenterTest : public ::testing::Test {
protected:
    // Separate from construction so that a test can first fill the room and choose a selection,
    // and then see what the presenter mounts at creation.
    void build() {
        presenter = gestureEditorFactory().createGestureEditorMountPresenter(mount, env.room);
    }
    const test::FakeGestureEditorMountState& shown() const { return *mount.state(); }

    test::PresenterTestRoom env;
    test::FakeGestureEditorMount mount;
    std::unique_ptr<IPresenter> presenter;
};

TEST_F(GestureEditorMountPresenterTest, AnEmptyRoomMountsNothingUntilItsFirstGestureArrives) {
    build();
    EXPECT_TRUE(shown().mounts.empty());
    EXPECT_EQ(shown().unmountCount, 0);

    // The test sets no selection itself; adding the first gesture is enough to have it mounted.
    Gesture& first = env.add("One", 60);

    EXPECT_EQ(shown().mounts, std::vector<Gesture*>{&first});
}

TEST_F(GestureEditorMountPresenterTest, DeletingTheSelectedGestureMountsTheOneThatTakesItsPlace) {
    // The gestures share the name "G", so they are told apart by address.
    for (int key = 60; key < 64; ++key)
        env.add("G", key);
    env.room.getSelectedGestureIndexValue().set(std::size_t{2});
    build();
    // Taken before the deletion. The gesture keeps its address when it moves from index 3 to 2, so
    // the pointer can be compared afterwards.
    Gesture* fourth = &env.room.getGesture(3);
    ASSERT_EQ(shown().mounts, std::vector<Gesture*>{&env.room.getGesture(2)});

    auto deleteButton = std::make_unique<test::FakeButton>();
    auto button = deleteButton->state();
    auto deleter = gestureListFactory().createGestureDeletePresenter(
        std::move(deleteButton), env.appData(), env.room, env.roomInUse);
    button->click();

    // The list change mounts the gesture now at 2, the cleared index unmounts
    // it, the index set back to 2 mounts it again.
    EXPECT_EQ(shown().mounts, (std::vector<Gesture*>{shown().mounts[0], fourth, fourth}));
    EXPECT_EQ(shown().unmountCount, 1);
    EXPECT_EQ(shown().mounted, fourth);
}

TEST_F(GestureEditorMountPresenterTest, AListChangeThatKeepsTheSelectedGestureMountsNothingNew) {
    env.add("One", 60);
    build();
    ASSERT_EQ(shown().mounts.size(), 1u);

    // The list changes but index 0 still holds the mounted gesture, so there is nothing to mount.
    // A rename does not replace the gesture either.
    env.add("Two", 61);
    env.room.getGesture(0).getNameValue().set("Uno");

    EXPECT_EQ(shown().mounts.size(), 1u);
    EXPECT_EQ(shown().unmountCount, 0);
}

TEST_F(GestureEditorMountPresenterTest, ClearingTheSelectionUnmountsAndDestructionCallsNothing) {
    env.add("One", 60);
    build();

    env.room.getSelectedGestureIndexValue().set(std::nullopt);
    EXPECT_EQ(shown().unmountCount, 1);
    EXPECT_EQ(shown().mounted, nullptr);

    // Selecting index 0 again gives a second mount, so a gesture is mounted when the presenter is
    // destroyed.
    env.room.getSelectedGestureIndexValue().set(std::size_t{0});
    presenter.reset();
    EXPECT_EQ(shown().mounts.size(), 2u);
    // Destruction leaves the mounted gesture in place: the one unmount counted is from clearing
    // the selection earlier.
    EXPECT_EQ(shown().unmountCount, 1);
    env.room.getSelectedGestureIndexValue().set(std::nullopt);
    EXPECT_EQ(shown().unmountCount, 1);
}

} // namespace
} // namespace tk::qel::core
