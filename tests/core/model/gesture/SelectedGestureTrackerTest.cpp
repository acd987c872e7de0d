/*
 * Checks the name filter and the tracker that follows the sound of the selected gesture. The
 * tracker is built from a room's gesture collection, the room's identifier and the application
 * data. It reports a gesture once the room has an identifier and the gesture has a sound file, and
 * it tells its listeners when the room, the selection or that file changes. The tests change the
 * room and then compare the tracked gesture, the path and the number of notifications.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/factory/IModelFactory.h"
#include "core/model/app/ISubStringFilter.h"
#include "core/model/gesture/Gesture.h"
#include "core/model/gesture/ISelectedGestureTracker.h"
#include "core/model/room/Room.h"
#include "support/core/PresenterTestRoom.h"

namespace tk::qel::core {
namespace {

TEST(SubStringFilter, FindsTheNamesContainingTheTrimmedQueryWhateverTheAsciiCase) {
    struct Case {
        std::vector<std::string> names;
        std::string query;
        std::vector<int> expected;
    };
    // The results are indices into `names`, in ascending order. In the first case the query trims
    // to "BE", which matches "Bee" at 0 and "bell" at 2 but nothing in "Helicopter". A query that
    // trims to nothing matches every name.
    const std::vector<Case> cases{
        {{"Bee", "Helicopter", "bell"}, "  BE\t", {0, 2}},
        {{"Bee", "Helicopter", "bell"}, "", {0, 1, 2}},
        {{"Bee", "Helicopter", "bell"}, " \n\r\f\v ", {0, 1, 2}},
        {{"Wind"}, "wind chimes", {}},
        {{"Wind chimes", "wind"}, "D CH", {0}},
        // Only ASCII letters fold: É and é differ.
        {{"\xC3\x89t\xC3\xA9", "\xC3\xA9t\xC3\xA9"}, "\xC3\xA9T", {1}},
        // Names are not trimmed.
        {{" x", "x"}, " x", {0, 1}},
        {{}, "a", {}},
    };
    const auto filter = modelFactory().createSubStringFilter();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.query);
        EXPECT_EQ(filter->filter(c.names, c.query), c.expected);
    }
}

class CountingListener : public ISelectedGestureTracker::Listener {
public:
    void selectedSourceChanged() override { ++count; }
    int count = 0;
};

class SelectedGestureTrackerTest : public ::testing::Test {
protected:
    // Called by the test itself, so that gestures can be added and the room opened before or after
    // the tracker exists.
    void build() {
        tracker = modelFactory().createSelectedGestureTracker(
            env.room.getGestureCollection(), env.room.getUuidValue(), env.appData());
        tracker->addListener(&listener);
    }
    void TearDown() override {
        // The pointer is still null if a test ends before it calls build().
        if (tracker)
            tracker->removeListener(&listener);
    }

    // Members are destroyed in reverse order, so the tracker goes before the listener and before
    // the room whose collection and identifier it was given.
    test::PresenterTestRoom env;
    CountingListener listener;
    std::unique_ptr<ISelectedGestureTracker> tracker;
};

TEST_F(SelectedGestureTrackerTest, WithoutARoomNothingIsTrackedWhateverIsSelected) {
    Gesture& bee = env.add("Bee", 60);
    bee.getSoundfileValue().set("bee.wav");
    build();

    EXPECT_EQ(tracker->getSelectedGesture(), nullptr);
    EXPECT_EQ(tracker->getRoomUuid(), std::nullopt);
    EXPECT_EQ(tracker->getSourcePath(), "");

    // Opening the room is the one change after build(): the gesture had its sound file before, so
    // a single notification brings gesture, identifier and path together.
    env.open();
    EXPECT_EQ(tracker->getSelectedGesture(), &bee);
    EXPECT_EQ(tracker->getRoomUuid(), std::optional<std::string>(env.uuid));
    EXPECT_EQ(tracker->getSourcePath(), env.samplePath("bee.wav"));
    EXPECT_EQ(listener.count, 1);
}

TEST_F(SelectedGestureTrackerTest, ASelectedGestureGainsItsFirstSoundAndIsThenTracked) {
    env.open();
    Gesture& silent = env.add("Silent", 60);
    build();
    EXPECT_EQ(tracker->getSelectedGesture(), nullptr);
    EXPECT_EQ(tracker->getSourcePath(), "");

    silent.getSoundfileValue().set("new.wav");

    EXPECT_EQ(listener.count, 1);
    EXPECT_EQ(tracker->getSelectedGesture(), &silent);
    EXPECT_EQ(tracker->getSourcePath(), env.samplePath("new.wav"));
}

// The selection stays at index 0 while the list moves up, so the same index now means B.
TEST_F(SelectedGestureTrackerTest, RemovingTheSelectedGestureFollowsTheOneNowAtTheIndex) {
    env.open();
    env.add("A", 60).getSoundfileValue().set("a.wav");
    Gesture& b = env.add("B", 61);
    b.getSoundfileValue().set("b.wav");
    build();

    env.room.removeGesture(0);

    EXPECT_EQ(tracker->getSelectedGesture(), &b);
    EXPECT_EQ(tracker->getSourcePath(), env.samplePath("b.wav"));
    // The removal may notify more than once, so just a lower bound is checked. The later edit is
    // counted from `heard` and has to add exactly one.
    EXPECT_GE(listener.count, 1);
    // The removed gesture's soundfile is no longer listened to; the new one is.
    const int heard = listener.count;
    b.getSoundfileValue().set("c.wav");
    EXPECT_EQ(listener.count, heard + 1);
    EXPECT_EQ(tracker->getSourcePath(), env.samplePath("c.wav"));
}

// Registrations are kept per call, unlike those of a gesture, which ignores duplicates. Clearing
// the identifier is one change heard twice, and one removal drops both registrations, so reopening
// the room leaves the count at 2.
TEST_F(SelectedGestureTrackerTest, AListenerAddedTwiceIsCalledTwiceAndRemovedEntirely) {
    env.open();
    env.add("A", 60);
    build();
    tracker->addListener(&listener);

    env.room.getUuidValue().set(std::nullopt);
    EXPECT_EQ(listener.count, 2);

    tracker->removeListener(&listener);
    env.open();
    EXPECT_EQ(listener.count, 2);
}

} // namespace
} // namespace tk::qel::core
