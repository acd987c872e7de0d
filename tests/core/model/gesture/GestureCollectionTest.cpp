/*
 * Checks a list of gestures that keeps a selected index beside it and announces changes of the
 * list. One recorder notes the names and the selection visible during each announcement, and a
 * second notes each selection change, so the tests can pin the order between the two. When a
 * removal leaves the index past the end, it is cleared before the list is announced, and gesture 0
 * is selected afterwards. Removed gestures must outlive the announcement, and listeners may add or
 * remove others while being called.
 */
#include "core/model/gesture/GestureCollection.h"
#include "core/factory/Factory.h"
#include "core/model/errors/OutOfRangeException.h"
#include "core/model/gesture/Gesture.h"
#include "core/model/gesture/GestureColors.h"
#include "support/RecordingValueListener.h"

#include <gtest/gtest.h>

#include <functional>

namespace tk::qel::core {
namespace {

using Gestures = std::vector<std::unique_ptr<Gesture>>;
using Selection = std::optional<std::size_t>;

// Records what each announcement showed: the gesture names and the selection
// at that moment.
class RecordingListener : public IGestureCollection::Listener {
public:
    explicit RecordingListener(const IGestureCollection& observed)
        : collection(observed) {}

    void gesturesChanged(const Gestures& gestures) override {
        // The argument must be the collection's own list, not a copy, so a listener sees the same
        // gestures whichever way it asks.
        EXPECT_EQ(&gestures, &collection.getGestures());
        std::vector<std::string> names;
        for (const auto& gesture : gestures)
            names.push_back(gesture->getNameValue().get());
        calls.push_back(names);
        selectionsSeen.push_back(collection.getSelectedGestureIndexValue().get());
        // The hook runs after the recording is done, so a test can act in the middle of an
        // announcement without disturbing what was noted.
        if (onChange)
            onChange();
    }

    const IGestureCollection& collection;
    std::vector<std::vector<std::string>> calls;
    std::vector<Selection> selectionsSeen;
    std::function<void()> onChange;
};

// Wires one listener to the collection from the start, while the selection recorder joins only
// when watchSelection is called. Tests set up their list first and then call it, so that the
// recorded history starts at the step under test.
class GestureCollectionTest : public ::testing::Test {
protected:
    GestureCollectionTest() { collection.addListener(&listener); }
    // Both recorders are destroyed before the collection, so they are detached here. Some tests
    // never attach the selection recorder or have already removed the listener, so removing an
    // unknown one must do nothing.
    ~GestureCollectionTest() override {
        collection.getSelectedGestureIndexValue().removeListener(&selection);
        collection.removeListener(&listener);
    }

    void addThree() {
        collection.addGesture("a", 60);
        collection.addGesture("b", 61);
        collection.addGesture("c", 62);
    }

    void watchSelection() {
        collection.getSelectedGestureIndexValue().addListener(&selection);
        selection.values.clear();
        listener.calls.clear();
        listener.selectionsSeen.clear();
    }

    // Declared first because the listener binds a reference to it, and because members are
    // destroyed in reverse order, which lets it outlive both recorders.
    GestureCollection collection{Factory(), Factory()};
    RecordingListener listener{collection};
    test::RecordingValueListener<Selection> selection;
};

TEST_F(GestureCollectionTest, StartsEmptyWithoutSelection) {
    EXPECT_EQ(collection.getNumGesture(), 0u);
    EXPECT_FALSE(collection.getSelectedGestureIndexValue().get().has_value());
    EXPECT_TRUE(collection.getGestureKeys().empty());
}

TEST_F(GestureCollectionTest, AddingTheFirstGestureAnnouncesItThenSelectsItInPaletteColourZero) {
    watchSelection();
    collection.addGesture("first", 64);
    ASSERT_EQ(listener.calls.size(), 1u);
    EXPECT_EQ(listener.calls[0], std::vector<std::string>{"first"});
    // The list is announced while nothing is selected yet; index 0 follows as a separate selection
    // change.
    EXPECT_EQ(listener.selectionsSeen[0], std::nullopt);
    EXPECT_EQ(selection.values, std::vector<Selection>{0});
    const auto& gesture = collection.getGesture(0);
    EXPECT_EQ(gesture.getKeyValue().get(), 64);
    // Key 64 would map to palette entry 64 mod 11 = 9, so entry 0 shows that the stored colour
    // comes from usage and not from the key.
    EXPECT_EQ(gesture.getColorValue().get(), "ff4fc3f7");
}

TEST_F(GestureCollectionTest, NewGesturesTakeTheLeastUsedDisplayColour) {
    const auto& palette = defaultGestureColors();
    collection.addGesture("a", 60);
    collection.addGesture("b", 61);
    collection.addGesture("c", 62);
    EXPECT_EQ(collection.getGesture(1).getColorValue().get(), palette[1]);
    EXPECT_EQ(collection.getGesture(2).getColorValue().get(), palette[2]);
    collection.addGesture("d", 63);
    EXPECT_EQ(collection.getGesture(3).getColorValue().get(), palette[3]);

    // An unassigned colour counts as the palette entry of its key: key 70
    // shows entry 70 mod 11 = 4, so the next new gesture takes entry 5.
    collection.getGesture(3).getColorValue().set("ff9e9e9e");
    collection.getGesture(3).getKeyValue().set(70);
    collection.getGesture(2).getColorValue().set(palette[3]);
    // Entries 0, 1, 3 and 4 are now in use, so e takes 2, which c has given up, and f then takes
    // 5.
    collection.addGesture("e", 64);
    EXPECT_EQ(collection.getGesture(4).getColorValue().get(), palette[2]);
    collection.addGesture("f", 65);
    EXPECT_EQ(collection.getGesture(5).getColorValue().get(), palette[5]);
}

TEST_F(GestureCollectionTest, GetGestureBeyondTheListThrowsOutOfRange) {
    addThree();
    EXPECT_EQ(collection.getGesture(2).getNameValue().get(), "c");
    try {
        collection.getGesture(3);
        FAIL() << "no exception";
    } catch (const OutOfRangeException& e) {
        EXPECT_STREQ(e.what(), "gesture index out of range");
    }
    const IGestureCollection& constCollection = collection;
    EXPECT_THROW(constCollection.getGesture(3), OutOfRangeException);
}

TEST_F(GestureCollectionTest, GestureKeysFollowListOrderAndCurrentKeys) {
    addThree();
    // A key changed after the gesture was added must show in the result, so a copy taken at
    // insertion would not do.
    collection.getGesture(1).getKeyValue().set(90);
    EXPECT_EQ(collection.getGestureKeys(), (std::vector<int>{60, 90, 62}));
}

TEST_F(GestureCollectionTest, DuplicateCopiesEverythingButNameKeyAndClips) {
    collection.addGesture("source", 60);
    auto& source = collection.getGesture(0);
    source.getColorValue().set("ff010203");
    source.getSoundfileValue().set("s.wav");
    source.getMixer().getSendValue().set(-7.0f);
    source.getSegment().getTrimEndValue().set(0.5f);
    source.getMotionValue().set({{0.0f, 0.0f}, {0.5f, 0.8f}, {1.0f, 1.0f}});
    source.getRenderOptions().getThirdOrderReflectionsValue().set(true);
    // The source gets a cached clip so that the null audio cache of the copy proves it was left
    // out, not that there was nothing to copy.
    source.setAudioCache(
        std::make_shared<const AudioClip>(std::vector<std::vector<float>>{{0.5f}}, 48000.0));

    // The reference to the source stays valid as the list grows, because the list holds pointers
    // and only those move.
    collection.duplicateGesture(0, "source copy", 61);
    ASSERT_EQ(collection.getNumGesture(), 2u);
    const auto& copy = collection.getGesture(1);
    EXPECT_EQ(copy.getNameValue().get(), "source copy");
    EXPECT_EQ(copy.getKeyValue().get(), 61);
    EXPECT_EQ(copy.getColorValue().get(), "ff010203");
    EXPECT_EQ(copy.getSoundfileValue().get(), "s.wav");
    EXPECT_EQ(copy.getMixer().getSendValue().get(), -7.0f);
    EXPECT_EQ(copy.getSegment().getTrimEndValue().get(), 0.5f);
    EXPECT_EQ(copy.getMotionValue().get(), source.getMotionValue().get());
    EXPECT_TRUE(copy.getRenderOptions().getThirdOrderReflectionsValue().get());
    EXPECT_EQ(copy.getAudioCache(), nullptr);
    EXPECT_EQ(copy.getBinauralCache(), nullptr);
}

TEST_F(GestureCollectionTest, DuplicateWithAnInvalidIndexOrKeyChangesAndAnnouncesNothing) {
    addThree();
    watchSelection();
    // Key 61 already belongs to b, and 128 and -1 lie outside the key range. Key 70 is free, so
    // the last two cases fail on the index alone.
    const std::pair<std::size_t, int> cases[] = {{0, 61}, {0, 128}, {0, -1}, {3, 70}, {99, 70}};
    for (const auto& [index, key] : cases) {
        collection.duplicateGesture(index, "copy", key);
        EXPECT_EQ(collection.getNumGesture(), 3u) << index << " " << key;
    }
    EXPECT_TRUE(listener.calls.empty());
    EXPECT_TRUE(selection.values.empty());
}

TEST_F(GestureCollectionTest, RemovingBeforeOrAtTheSelectionKeepsTheIndexWithoutNotifying) {
    addThree();
    collection.getSelectedGestureIndexValue().set(1);
    watchSelection();
    // Gesture c moves into slot 1, so the index stays the same while it now means another gesture.
    // No selection change is sent; only the list announcement tells observers to refresh.
    collection.removeGesture(1);
    ASSERT_EQ(listener.calls.size(), 1u);
    EXPECT_EQ(listener.calls[0], (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(collection.getSelectedGestureIndexValue().get(), Selection(1));
    EXPECT_TRUE(selection.values.empty());
    EXPECT_EQ(collection.getGesture(1).getNameValue().get(), "c");

    // Now the selection is past the end: cleared, then the first selected.
    collection.removeGesture(0);
    EXPECT_EQ(collection.getSelectedGestureIndexValue().get(), Selection(0));
    EXPECT_EQ(selection.values, (std::vector<Selection>{std::nullopt, 0}));
}

TEST_F(GestureCollectionTest, RemovingTheSelectedLastGestureClearsThenSelectsTheFirst) {
    addThree();
    collection.getSelectedGestureIndexValue().set(2);
    watchSelection();
    collection.removeGesture(2);
    // The invalid index 2 is cleared before the announcement, so a listener that looks up the
    // selected gesture does not use an index past the end. Gesture 0 is selected only after it.
    EXPECT_EQ(listener.selectionsSeen, std::vector<Selection>{std::nullopt});
    EXPECT_EQ(selection.values, (std::vector<Selection>{std::nullopt, 0}));
}

TEST_F(GestureCollectionTest, SelectionAfterASequenceOfRemovals) {
    // Each step: the index removed, then the names left and the selection.
    struct Step {
        std::size_t removed;
        std::vector<std::string> names;
        Selection selected;
    };
    collection.addGesture("a", 60);
    collection.addGesture("b", 61);
    collection.addGesture("c", 62);
    collection.addGesture("d", 63);
    collection.getSelectedGestureIndexValue().set(3);
    // From a, b, c, d with d selected, removing a leaves three gestures, and index 3 no longer
    // fits. Once the list is empty there is nothing to fall back to, so the selection stays
    // cleared, and a further removal has no effect.
    const Step steps[] = {
        {0, {"b", "c", "d"}, 0}, // selection 3 fell out of range: cleared, then 0
        {5, {"b", "c", "d"}, 0}, // out of range: nothing
        {2, {"b", "c"}, 0},      {0, {"c"}, 0}, {0, {}, std::nullopt}, {0, {}, std::nullopt},
    };
    for (const auto& step : steps) {
        collection.removeGesture(step.removed);
        std::vector<std::string> names;
        for (const auto& gesture : collection.getGestures())
            names.push_back(gesture->getNameValue().get());
        EXPECT_EQ(names, step.names);
        EXPECT_EQ(collection.getSelectedGestureIndexValue().get(), step.selected);
    }
}

TEST_F(GestureCollectionTest, RemovingAnIndexPastTheEndAnnouncesNothing) {
    addThree();
    watchSelection();
    collection.removeGesture(3);
    EXPECT_TRUE(listener.calls.empty());
    EXPECT_EQ(collection.getNumGesture(), 3u);
}

TEST_F(GestureCollectionTest, TheRemovedGestureStillExistsWhileTheRemovalIsAnnounced) {
    addThree();
    // A raw pointer is kept because the gesture has left the list by the time the listener runs.
    // It may be read only during the announcement.
    Gesture* removed = &collection.getGesture(1);
    std::string nameDuringAnnouncement;
    listener.onChange = [&] { nameDuringAnnouncement = removed->getNameValue().get(); };
    collection.removeGesture(1);
    EXPECT_EQ(nameDuringAnnouncement, "b");
}

TEST_F(GestureCollectionTest, ReplacingTheListKeepsAnInRangeSelectionAndClearsTheRest) {
    addThree();
    collection.getSelectedGestureIndexValue().set(1);
    Gesture* old = &collection.getGesture(0);
    std::string oldNameDuringAnnouncement;
    listener.onChange = [&] { oldNameDuringAnnouncement = old->getNameValue().get(); };

    // Two gestures replace three, so index 1 still fits and is kept, although it now selects y
    // instead of b.
    Gestures two;
    two.push_back(std::make_unique<Gesture>("x", 10));
    two.push_back(std::make_unique<Gesture>("y", 11));
    collection.setGestures(std::move(two));
    EXPECT_EQ(oldNameDuringAnnouncement, "a");
    EXPECT_EQ(collection.getSelectedGestureIndexValue().get(), Selection(1));
    // The old gestures need not exist once setGestures has returned, so the hook is dropped before
    // the next change; otherwise it could read through a dangling pointer.
    listener.onChange = nullptr;

    collection.setGestures({});
    EXPECT_EQ(collection.getNumGesture(), 0u);
    EXPECT_EQ(collection.getSelectedGestureIndexValue().get(), std::nullopt);
    EXPECT_EQ(listener.calls.back(), std::vector<std::string>{});
}

TEST_F(GestureCollectionTest, ListenersAreCalledOverACopyOfTheirList) {
    RecordingListener late(collection);
    RecordingListener second(collection);
    collection.addListener(&second);
    // The first listener adds `late` and removes `second` during the call:
    // `late` hears only the next change, `second` is still called this time.
    listener.onChange = [&] {
        // Both edits happen while the collection is walking its listeners; walking the live list
        // would risk a skipped or invalid entry.
        collection.addListener(&late);
        collection.removeListener(&second);
    };
    collection.addGesture("a", 60);
    EXPECT_EQ(second.calls.size(), 1u);
    EXPECT_TRUE(late.calls.empty());
    listener.onChange = nullptr;
    collection.addGesture("b", 61);
    EXPECT_EQ(late.calls.size(), 1u);
    EXPECT_EQ(second.calls.size(), 1u);
    // The local late dies before the fixture's collection, so it is removed here; second already
    // went during the first announcement.
    collection.removeListener(&late);
}

TEST_F(GestureCollectionTest, NullAndRepeatedListenersAreIgnored) {
    collection.addListener(nullptr);
    // The fixture has already added this listener, so a second entry would raise the count to 2,
    // and the single removal below would not silence it.
    collection.addListener(&listener);
    collection.addGesture("a", 60);
    EXPECT_EQ(listener.calls.size(), 1u);
    collection.removeListener(&listener);
    collection.addGesture("b", 61);
    EXPECT_EQ(listener.calls.size(), 1u);
}

} // namespace
} // namespace tk::qel::core
