/*
 * Checks how six fault texts become notices: a non-empty text shows one notice under the title of
 * its fault, and an empty text means that fault is over. A test sets a value and then reads the
 * state object that the fake view shares with the fixture, because the view itself is moved into
 * the presenter. build() fills both the state and the presenter, so it has to run before either is
 * used; a value set ahead of it stands for a fault that was already there.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/factory/IHeaderFactory.h"
#include "core/values/IPresenter.h"
#include "core/values/Value.h"
#include "support/views/FakeNotice.h"

namespace tk::qel::core {
namespace {

// The notice that tells each storage fault once.
class StorageFaultNoticeTest : public ::testing::Test {
protected:
    void build() {
        auto view = std::make_unique<test::FakeNotice>();
        // The state is fetched before the move, since view is null once its ownership has passed
        // on.
        shown = view->state();
        presenter = headerFactory().createStorageFaultNoticePresenter(
            std::move(view), openFault, lockFault, saveFault, keptAside, settingsFault,
            sampleFault);
    }

    // Empty text stands for no fault, so a fresh fixture has nothing to tell. The six values are
    // declared before presenter and so outlive it, as members are destroyed in reverse order.
    Value<std::string> openFault{""};
    Value<std::string> lockFault{""};
    Value<std::string> saveFault{""};
    Value<std::string> keptAside{""};
    Value<std::string> settingsFault{""};
    Value<std::string> sampleFault{""};
    std::shared_ptr<test::FakeNoticeState> shown;
    std::unique_ptr<IPresenter> presenter;
};

TEST_F(StorageFaultNoticeTest, AFaultSetBeforeTheEditorOpensIsToldAtOnce) {
    openFault.set("The room this session uses could not be opened: its folder is missing.");
    build();
    ASSERT_EQ(shown->notices.size(), 1u);
    EXPECT_EQ(shown->notices[0],
              (test::ShownNotice{"ROOM NOT OPENED",
                                 "The room this session uses could not be opened: its folder is "
                                 "missing.",
                                 "OK"}));
}

TEST_F(StorageFaultNoticeTest, EachFaultIsToldOnceUntilItClearsAndComesBack) {
    build();
    EXPECT_TRUE(shown->notices.empty());

    saveFault.set("not saved: disk full");
    saveFault.set("not saved: disk full"); // the next try fails alike
    lockFault.set("not locked: no inode");
    // Three sets give two notices: the repeated save text adds none, and the lock fault is counted
    // apart from it.
    ASSERT_EQ(shown->notices.size(), 2u);
    EXPECT_EQ(shown->notices[0].title, "ROOM NOT SAVED");
    EXPECT_EQ(shown->notices[1].title, "ROOM NOT LOCKED");

    saveFault.set(""); // a later save wrote
    EXPECT_EQ(shown->notices.size(), 2u);
    // The same text counts as new here because the empty text came between, so the total goes from
    // 2 to 3.
    saveFault.set("not saved: disk full");
    ASSERT_EQ(shown->notices.size(), 3u);
    EXPECT_EQ(shown->notices[2].text, "not saved: disk full");

    settingsFault.set("settings not written: read-only");
    settingsFault.set("settings not written: read-only");
    ASSERT_EQ(shown->notices.size(), 4u);
    EXPECT_EQ(shown->notices[3].title, "SETTINGS NOT SAVED");
}

// The notice stayed up after the retried save had written: a notice that
// tells of a fault that is over says something false.
TEST_F(StorageFaultNoticeTest, AFaultThatClearsTakesDownItsNoticeWhileItStillShows) {
    build();
    saveFault.set("not saved: disk full");
    ASSERT_TRUE(shown->showing);
    saveFault.set("");
    EXPECT_FALSE(shown->showing);
    // A withdrawal names the notice by its title.
    EXPECT_EQ(shown->withdrawals.back(), "ROOM NOT SAVED");

    saveFault.set("not saved: disk full");
    lockFault.set("not locked: no inode");
    // The save fault clears while the later lock notice is up, so clearing one fault must not take
    // down the notice of another.
    saveFault.set("");
    EXPECT_TRUE(shown->showing) << "the lock's notice, shown later, stays";
    EXPECT_EQ(shown->notices.back().title, "ROOM NOT LOCKED");
}

TEST_F(StorageFaultNoticeTest, EveryRoomJsonKeptAsideIsToldUnderItsOwnTitle) {
    build();
    keptAside.set("kept as room.json.bak");
    keptAside.set("");
    // The clear in between makes this equal text a second event: three sets, two notices.
    keptAside.set("kept as room.json.bak");
    ASSERT_EQ(shown->notices.size(), 2u);
    EXPECT_EQ(shown->notices[0],
              (test::ShownNotice{"ROOM CHANGED ON DISK", "kept as room.json.bak", "OK"}));
}

TEST_F(StorageFaultNoticeTest, AnUnreadableSampleIsToldUnderItsOwnTitleAndClearsWithItsRoom) {
    build();
    sampleFault.set("The sample of gesture \"Rain\" (C3) could not be read: it is damaged.");
    ASSERT_EQ(shown->notices.size(), 1u);
    EXPECT_EQ(shown->notices[0].title, "SAMPLE NOT READ");
    sampleFault.set(""); // another room opened
    EXPECT_FALSE(shown->showing);
    EXPECT_EQ(shown->withdrawals.back(), "SAMPLE NOT READ");
}

TEST_F(StorageFaultNoticeTest, ADestroyedPresenterTellsNothingMore) {
    build();
    presenter.reset();
    EXPECT_TRUE(shown->destroyed);
    // The value outlives the presenter, so this set shows that no listener was left behind.
    saveFault.set("not saved");
    EXPECT_TRUE(shown->notices.empty());
}

} // namespace
} // namespace tk::qel::core
