/*
 * Checks that the tab buttons, the title and the pages of a gesture editor stay in step through
 * one shared tab value. A click sets that value, and each presenter reacts to the change on its
 * own; none of the tests connects them directly. The fixture builds five presenters with `build`,
 * keeps the state of every fake view, and reads the latest toggle and visibility calls. The value
 * belongs to the fixture, not to the presenters, so they can be destroyed and built again over it.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/factory/IGestureEditorFactory.h"
#include "core/model/app/SubEditorTab.h"
#include "core/values/IPresenter.h"
#include "core/values/Value.h"
#include "support/views/FakeButton.h"
#include "support/views/FakeLabel.h"
#include "support/views/FakeShowable.h"

namespace tk::qel::core {
namespace {

// The order is shared by `buttons`, `pages` and the arguments of the visibility presenter, so
// index 1 means Motion in all of them.
constexpr std::array<SubEditorTab, 3> tabs{SubEditorTab::Elevation, SubEditorTab::Motion,
                                           SubEditorTab::StereoWidth};

// The tab area of one gesture editor: three buttons, the title and the three
// pages over the editor state's tab value.
class SubEditorTabPresentersTest : public ::testing::Test {
protected:
    // Can be called again once `presenters` is empty: the stored view states are replaced by those
    // of the new views, whose histories start afresh.
    void build() {
        const IGestureEditorFactory& factory = gestureEditorFactory();
        for (std::size_t i = 0; i < tabs.size(); ++i) {
            auto button = std::make_unique<test::FakeButton>();
            buttons[i] = button->state();
            presenters.push_back(
                factory.createSubEditorTabButtonPresenter(std::move(button), tab, tabs[i]));
        }
        auto label = std::make_unique<test::FakeLabel>();
        title = label->state();
        presenters.push_back(factory.createSubEditorTabTitlePresenter(std::move(label), tab));
        std::array<std::unique_ptr<test::FakeShowable>, 3> views;
        for (std::size_t i = 0; i < views.size(); ++i) {
            views[i] = std::make_unique<test::FakeShowable>();
            pages[i] = views[i]->state();
        }
        // The three views are passed by position, in the order of `tabs`.
        presenters.push_back(factory.createSubEditorTabVisibilityPresenter(
            std::move(views[0]), std::move(views[1]), std::move(views[2]), tab));
    }

    // Whether each button is toggled on and each page shown now.
    std::vector<bool> toggles() const {
        // Reads the last call to each button, so it needs at least one; the presenters make it
        // when they are built.
        std::vector<bool> result;
        for (const auto& button : buttons)
            result.push_back(button->toggleStates.back());
        return result;
    }
    std::vector<bool> shownPages() const {
        std::vector<bool> result;
        for (const auto& page : pages)
            result.push_back(page->visibleCalls.back());
        return result;
    }

    // Declared first and so destroyed last, after the presenters that listen to it.
    Value<SubEditorTab> tab{SubEditorTab::Elevation};
    std::array<std::shared_ptr<test::FakeButtonState>, 3> buttons;
    std::shared_ptr<test::FakeLabelState> title;
    std::array<std::shared_ptr<test::FakeShowableState>, 3> pages;
    std::vector<std::unique_ptr<IPresenter>> presenters;
};

TEST_F(SubEditorTabPresentersTest, AtFirstStartOnlyTheElevationTabIsOnShownAndTitled) {
    build();
    EXPECT_EQ(toggles(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(shownPages(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(title->texts, std::vector<std::string>{"Elevation"});
}

TEST_F(SubEditorTabPresentersTest, ClickingATabButtonOpensItsTabEverywhere) {
    build();
    // The click reaches the title, the pages and the other buttons only through `tab`.
    buttons[1]->click();
    EXPECT_EQ(tab.get(), SubEditorTab::Motion);
    EXPECT_EQ(toggles(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(shownPages(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(title->texts.back(), "Motion");

    buttons[2]->click();
    EXPECT_EQ(toggles(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(shownPages(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(title->texts.back(), "Stereo Width");
}

TEST_F(SubEditorTabPresentersTest, ClickingTheOpenTabChangesNothing) {
    build();
    buttons[0]->click();
    // The single entry is the one from building, so setting the value it already has tells no
    // listener.
    EXPECT_EQ(buttons[0]->toggleStates.size(), 1u);
    EXPECT_EQ(title->texts.size(), 1u);
    EXPECT_EQ(pages[0]->visibleCalls.size(), 1u);
}

TEST_F(SubEditorTabPresentersTest,
       ATabSetElsewhereUpdatesButtonsTitleAndPagesAndEachPageIsToldInOrder) {
    // Set before building, so the first title is already Stereo Width and not Elevation.
    tab.set(SubEditorTab::StereoWidth);
    build();
    tab.set(SubEditorTab::Motion);
    EXPECT_EQ(toggles(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(title->texts, (std::vector<std::string>{"Stereo Width", "Motion"}));
    // Two calls for each page, one from building and one from the change. The Elevation page is
    // told twice as well, though it is hidden both times, so pages are not skipped when their
    // state stays the same.
    for (std::size_t i = 0; i < pages.size(); ++i)
        EXPECT_EQ(pages[i]->visibleCalls.size(), 2u) << "page " << i;
}

TEST_F(SubEditorTabPresentersTest, AValueOutsideTheThreeTabsIsTitledElevationAndShowsNoPage) {
    // 7 matches none of the three tabs. The title falls back to Elevation, while buttons and pages
    // have no fallback and all stay off.
    tab.set(static_cast<SubEditorTab>(7));
    build();
    EXPECT_EQ(title->texts, std::vector<std::string>{"Elevation"});
    EXPECT_EQ(shownPages(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(toggles(), (std::vector<bool>{false, false, false}));
}

TEST_F(SubEditorTabPresentersTest, TheTabOutlivesTheEditorAndDestroyedPresentersHearNothing) {
    build();
    buttons[1]->click();
    while (!presenters.empty())
        presenters.pop_back();
    for (const auto& button : buttons) {
        EXPECT_TRUE(button->destroyed);
        // The button's side is checked too: a listener left here would be called by a later click
        // after its presenter is gone.
        EXPECT_EQ(button->listeners.size(), 0u);
    }
    tab.set(SubEditorTab::StereoWidth);
    // The label itself is gone, but its state is shared with the test and still holds the last
    // text it was given.
    EXPECT_EQ(title->texts.back(), "Motion");

    // A second editor over the same value opens on the tab that was set while no editor existed.
    build();
    EXPECT_EQ(toggles(), (std::vector<bool>{false, false, true}));
    // One text only: the new label is titled correctly at once, without passing through Elevation.
    EXPECT_EQ(title->texts, std::vector<std::string>{"Stereo Width"});
}

} // namespace
} // namespace tk::qel::core
