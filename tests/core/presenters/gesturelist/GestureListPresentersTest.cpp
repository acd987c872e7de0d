/*
 * Checks what the gesture list shows: the table presenter's rows and sound records, the selected
 * card, the rows left by the search filter and the count of keys in use. build() creates the four
 * presenters over one room and one fake table, and each sends its view a first value at once.
 * Later changes to the room, a gesture or the search text reach the recorded states as further
 * pushes, so tests compare the last entry or the number of entries. Edits are mostly made on the
 * model directly, because no edit presenter is built here.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/curves/Curves.h"
#include "core/factory/IGestureListFactory.h"
#include "core/model/gesture/Gesture.h"
#include "core/model/gesture/GestureColors.h"
#include "core/model/room/Room.h"
#include "core/values/IPresenter.h"
#include "support/core/PresenterTestRoom.h"
#include "support/views/FakeGestureTable.h"
#include "support/views/FakeGestureVisibility.h"
#include "support/views/FakeLabel.h"
#include "support/views/FakeTextEditor.h"

namespace tk::qel::core {
namespace {

using test::FakeGestureTable;

// Builds a node whose three points are all the same, with y fixed at 0. The tests need only
// distinct, comparable trajectories.
TrajectoryNode nodeAt(float x, float z) {
    const TrajectoryPoint p{x, 0.0f, z};
    return {p, p, p};
}

// The gesture list column: table, selection, filter and slot count over one
// room, as the gesture-list view builds them.
class GestureListPresentersTest : public ::testing::Test {
protected:
    // Call this after the room is filled if the first push is to show its gestures. Each state is
    // taken before its fake is moved away.
    void build() {
        auto searchBox = std::make_unique<test::FakeTextEditor>();
        search = searchBox->state();
        auto visibility = std::make_unique<test::FakeGestureVisibility>();
        visible = visibility->state();
        // The filter presenter takes this view by reference, unlike the search box and the label,
        // which it and the slot presenter own. It is therefore kept in a member declared before
        // the presenters, so that it is destroyed after them.
        visibilityView = std::move(visibility);
        auto label = std::make_unique<test::FakeLabel>();
        slots = label->state();

        const IGestureListFactory& factory = gestureListFactory();
        tablePresenter = factory.createGestureTablePresenter(table, room());
        selectionPresenter =
            factory.createGestureSelectionPresenter(table, room().getSelectedGestureIndexValue());
        filterPresenter =
            factory.createGestureFilterPresenter(std::move(searchBox), *visibilityView, room());
        slotPresenter = factory.createGestureSlotCountPresenter(std::move(label), room());
    }

    Room& room() { return env.room; }
    // Refers to the last recorded list, and a later push can invalidate the reference. Call it
    // again after each change instead of keeping the result. At least one push must have happened.
    const std::vector<GestureData>& lastRows() const { return table.state()->gestureLists.back(); }
    const std::vector<SoundfileInfo>& lastInfos() const {
        return table.state()->soundfileLists.back();
    }
    std::size_t tablePushes() const { return table.state()->gestureLists.size(); }

    test::PresenterTestRoom env;
    FakeGestureTable table;
    std::unique_ptr<test::FakeGestureVisibility> visibilityView;
    std::shared_ptr<test::FakeTextEditorState> search;
    std::shared_ptr<test::FakeGestureVisibilityState> visible;
    std::shared_ptr<test::FakeLabelState> slots;
    std::unique_ptr<IPresenter> tablePresenter;
    std::unique_ptr<IPresenter> selectionPresenter;
    std::unique_ptr<IPresenter> filterPresenter;
    std::unique_ptr<IPresenter> slotPresenter;
};

TEST_F(GestureListPresentersTest, AnEmptyRoomShowsEmptyListsNoSelectionAndNoKeysInUse) {
    build();

    const auto& state = *table.state();
    // Exactly one push for each view: building the presenters must neither skip the first state
    // nor send it twice.
    ASSERT_EQ(state.gestureLists.size(), 1u);
    ASSERT_EQ(state.soundfileLists.size(), 1u);
    EXPECT_TRUE(state.gestureLists[0].empty());
    EXPECT_TRUE(state.soundfileLists[0].empty());
    ASSERT_EQ(state.selectedIndices.size(), 1u);
    EXPECT_EQ(state.selectedIndices[0], std::nullopt);
    ASSERT_EQ(visible->rowLists.size(), 1u);
    EXPECT_TRUE(visible->rowLists[0].empty());
    EXPECT_EQ(slots->texts, std::vector<std::string>{"0 / 128"});
}

TEST_F(GestureListPresentersTest, ARowShowsTheCardFieldsAndFixedDefaultsForTheRest) {
    Gesture& gesture = env.add("Wasp", 62);
    gesture.getMixer().getGainValue().set(-3.0f);
    gesture.getMixer().getLowValue().set(1.0f);
    gesture.getMixer().getMidValue().set(2.0f);
    gesture.getMixer().getHighValue().set(3.0f);
    gesture.getMixer().getSendValue().set(-20.0f);
    gesture.getTrajectoryValue().set({nodeAt(-0.5f, 0.5f), nodeAt(0.5f, -0.5f)});
    // This curve, like the width, trim, fade and doppler values below, is set to be left out of
    // the row, which has to carry fixed defaults in its place.
    gesture.getMotionValue().set({{0.0f, 0.0f}, {0.5f, 0.9f}, {1.0f, 1.0f}});
    gesture.getStereoWidthValue().set({{0.0f, 0.5f}, {1.0f, 0.5f}});
    gesture.getSegment().getTrimStartValue().set(0.25f);
    gesture.getSegment().getFadeInValue().set(0.1f);
    gesture.getRenderOptions().getDopplerValue().set(20.0f);
    gesture.getColorValue().set("ff112233");
    build();

    const GestureData& row = lastRows().at(0);
    EXPECT_EQ(row.name, "Wasp");
    EXPECT_EQ(row.key, 62);
    EXPECT_EQ(row.getMixValue(MixParameter::Gain), -3.0f);
    EXPECT_EQ(row.getMixValue(MixParameter::Low), 1.0f);
    EXPECT_EQ(row.getMixValue(MixParameter::Mid), 2.0f);
    EXPECT_EQ(row.getMixValue(MixParameter::High), 3.0f);
    EXPECT_EQ(row.getMixValue(MixParameter::Send), -20.0f);
    EXPECT_EQ(row.trajectory, gesture.getTrajectoryValue().get());
    // From here on the row shows what the card does not take from the gesture. A trim start of
    // 0.25 still appears as 0, and a fade-in of 0.1 as 0.
    EXPECT_EQ(row.motion, makeInitialMotion());
    EXPECT_EQ(row.stereoWidth, makeInitialStereoWidth());
    EXPECT_EQ(row.soundfile, "");
    EXPECT_EQ(row.color, "ff112233");
    EXPECT_EQ(row.trimStart, 0.0f);
    EXPECT_EQ(row.trimEnd, 1.0f);
    EXPECT_EQ(row.fadeIn, 0.0f);
    EXPECT_EQ(row.fadeOut, 0.0f);
    EXPECT_EQ(row.renderOptions, RenderOptionsData{});
}

TEST_F(GestureListPresentersTest,
       TheUnassignedGreyIsShownAsThePaletteColourOfTheKeyAndFollowsAKeyChange) {
    Gesture& gesture = env.add("Wasp", 60);
    // The grey marks a gesture without a colour of its own, and the table presenter replaces it in
    // the row. The palette index is the key modulo 11: key 60 gives entry 5, and key 64 gives
    // entry 9.
    gesture.getColorValue().set(Gesture::kUnassignedColor);
    build();
    EXPECT_EQ(lastRows().at(0).color, defaultGestureColors()[60 % 11]);

    gesture.getKeyValue().set(64);

    EXPECT_EQ(lastRows().at(0).color, defaultGestureColors()[64 % 11]);
}

TEST_F(GestureListPresentersTest, AGestureWithoutSoundHasAnEmptySoundfileRecord) {
    env.add("Silent", 60);
    build();

    // No sample name, no length, no sharing gestures and no channels. The share count is 0 because
    // no file is named at all.
    EXPECT_EQ(lastInfos().at(0), (SoundfileInfo{"", 0.0f, 0, 0}));
    EXPECT_EQ(lastRows().at(0).soundfile, "");
}

TEST_F(GestureListPresentersTest, GesturesSharingASoundCountEachOtherUntilOneIsDeleted) {
    env.open();
    Gesture& bee = env.add("Bee", 60);
    env.giveSound(bee, "s1.wav", 2, 24000);
    env.add("Wind", 62);
    room().duplicateGesture(0, "Bee copy", 64);
    // The copy holds bee's clip, which lets both records report the same length.
    room().getGesture(2).setAudioCache(bee.getAudioCache());
    build();

    // The length of 0.5 fits the 24000 samples given above at 48000 a second. The first 2 is the
    // share count, Bee and its copy; the second is the channel count. Wind sits between them with
    // a default record.
    const SoundfileInfo shared{"s1.wav source.wav", 0.5f, 2, 2};
    EXPECT_EQ(lastInfos(), (std::vector<SoundfileInfo>{shared, SoundfileInfo{}, shared}));
    EXPECT_EQ(lastRows().at(2).soundfile, "s1.wav");

    room().removeGesture(0);

    ASSERT_EQ(lastInfos().size(), 2u);
    // The copy's own data did not change, yet its count drops from 2 to 1. The records of the
    // remaining rows must be worked out again after a removal.
    EXPECT_EQ(lastInfos()[1].shareCount, 1);
    EXPECT_EQ(lastInfos()[1].sampleName, "s1.wav source.wav");
}

TEST_F(GestureListPresentersTest, ASoundfileNamingNoRoomSampleShowsNoNameAndNoChannels) {
    Gesture& gesture = env.add("Lost", 60);
    gesture.getSoundfileValue().set("missing.wav");
    build();

    // The share count is 1 because it counts the gestures that name the file, whether or not the
    // room has such a sample. Without a clip the length is 0.
    EXPECT_EQ(lastInfos().at(0), (SoundfileInfo{"", 0.0f, 1, 0}));
}

// Each change of one gesture value, and whether the card shows it.
struct ValueChange {
    const char* what;
    std::function<void(Gesture&)> change;
    bool resendsTheTable;
};

TEST_F(GestureListPresentersTest, OnlyChangesOfWhatACardShowsResendTheTable) {
    // Gain and send stand in the rows too, but changing them does not resend the table. The values
    // a row replaces with defaults, such as the curves, trims, fades and doppler, do not resend it
    // either.
    const std::vector<ValueChange> changes{
        {"name", [](Gesture& g) { g.getNameValue().set("Hornet"); }, true},
        {"key", [](Gesture& g) { g.getKeyValue().set(70); }, true},
        {"trajectory node",
         [](Gesture& g) {
             g.getTrajectoryValue().set({nodeAt(0.1f, 0.2f), nodeAt(0.3f, 0.4f)});
         },
         true},
        {"soundfile", [](Gesture& g) { g.getSoundfileValue().set("x.wav"); }, true},
        {"colour", [](Gesture& g) { g.getColorValue().set("ff000000"); }, true},
        {"dry clip",
         [](Gesture& g) {
             g.setAudioCache(makeSharedAudioClip(AudioClip({{0.0f, 0.0f}}, 48000.0)));
         },
         true},
        {"gain", [](Gesture& g) { g.getMixer().getGainValue().set(-6.0f); }, false},
        {"send", [](Gesture& g) { g.getMixer().getSendValue().set(-12.0f); }, false},
        {"motion curve",
         [](Gesture& g) {
             g.getMotionValue().set({{0.0f, 0.0f}, {1.0f, 0.5f}});
         },
         false},
        {"width curve",
         [](Gesture& g) {
             g.getStereoWidthValue().set({{0.0f, 1.0f}, {1.0f, 1.0f}});
         },
         false},
        {"trim end", [](Gesture& g) { g.getSegment().getTrimEndValue().set(0.5f); }, false},
        {"fade out", [](Gesture& g) { g.getSegment().getFadeOutValue().set(0.5f); }, false},
        {"doppler", [](Gesture& g) { g.getRenderOptions().getDopplerValue().set(0.0f); }, false},
    };
    for (const auto& change : changes) {
        SCOPED_TRACE(change.what);
        // Each change gets its own room, table and presenter, so no earlier change can alter the
        // count.
        test::PresenterTestRoom local;
        Gesture& gesture = local.add("Wasp", 60);
        FakeGestureTable view;
        auto presenter = gestureListFactory().createGestureTablePresenter(view, local.room);
        // Read after the presenter exists, so that its first push is not counted as an answer to
        // the change.
        const auto before = view.state()->gestureLists.size();

        change.change(gesture);

        EXPECT_EQ(view.state()->gestureLists.size() - before, change.resendsTheTable ? 1u : 0u);
        // Rows and sound records are matched by index, so the two lists have to be sent equally
        // often.
        EXPECT_EQ(view.state()->gestureLists.size(), view.state()->soundfileLists.size());
    }
}

TEST_F(GestureListPresentersTest, ARemovedGestureIsNoLongerListenedToAndTheOthersStillAre) {
    env.add("One", 60);
    env.add("Two", 61);
    Gesture& three = env.add("Three", 62);
    build();

    // The other gestures move down by one, so Three becomes row 1. The reference to it stays
    // usable, because removing another gesture does not move the object.
    room().removeGesture(0);
    ASSERT_EQ(lastRows().size(), 2u);
    const auto pushes = tablePushes();
    three.getNameValue().set("Drei");

    EXPECT_EQ(tablePushes(), pushes + 1);
    EXPECT_EQ(lastRows()[1].name, "Drei");
    // Destroying the presenters now must not touch the removed gesture
    // (AddressSanitizer watches).
    slotPresenter.reset();
    filterPresenter.reset();
    selectionPresenter.reset();
    tablePresenter.reset();
    three.getNameValue().set("Trois");
    EXPECT_EQ(tablePushes(), pushes + 1);
}

TEST_F(GestureListPresentersTest, ClickingACardSelectsItsGestureAndANegativeRowSelectsNone) {
    env.add("One", 60);
    env.add("Two", 61);
    env.add("Three", 62);
    build();
    // The room selected the first gesture when it was added, so the table starts at 0 and the
    // click on row 2 is a real change.
    ASSERT_EQ(table.state()->selectedIndices.back(), 0);

    // The click goes from the table into the room's selection value, and the new value comes back
    // to the table as a recorded index.
    table.state()->select(2);
    EXPECT_EQ(room().getSelectedGestureIndexValue().get(), std::optional<std::size_t>(2));
    EXPECT_EQ(table.state()->selectedIndices.back(), 2);

    table.state()->select(-1);
    EXPECT_EQ(room().getSelectedGestureIndexValue().get(), std::nullopt);
    EXPECT_EQ(table.state()->selectedIndices.back(), std::nullopt);
}

TEST_F(GestureListPresentersTest, AnIndexSetByAnyOtherPathIsShownOnTheTable) {
    for (int key = 60; key < 64; ++key)
        env.add("G", key);
    build();

    // Sets the value without any table event, as another part of the program would. The presenter
    // has to listen to the value and not just to its own clicks.
    room().getSelectedGestureIndexValue().set(std::size_t{3});

    EXPECT_EQ(table.state()->selectedIndices.back(), 3);
}

TEST_F(GestureListPresentersTest, EditsAndDropsOnACardDoNotMoveTheSelection) {
    env.add("One", 60);
    env.add("Two", 61);
    build();
    const auto shown = table.state()->selectedIndices.size();

    auto& state = *table.state();
    // The row edited is 1 while 0 is selected, so an event wrongly taken as a click would move the
    // selection.
    state.editColor(1, "ff000000");
    state.editKey(1, 70);
    state.dropSoundfile(1, "/tmp/x.mp3", 0.0f, 0);

    EXPECT_EQ(room().getSelectedGestureIndexValue().get(), std::optional<std::size_t>(0));
    // Not even the same index may be sent again, so the count of selection calls has to stay as it
    // was.
    EXPECT_EQ(table.state()->selectedIndices.size(), shown);
}

TEST_F(GestureListPresentersTest, TheFilterFollowsTheQueryAndRenamesWhateverTheCaseAndBlanks) {
    env.add("Bee", 60);
    env.add("Helicopter", 61);
    Gesture& bell = env.add("bell", 62);
    build();
    // With no query, each row is visible.
    EXPECT_EQ(visible->rowLists.back(), (std::vector<int>{0, 1, 2}));

    search->type("be");
    EXPECT_EQ(visible->rowLists.back(), (std::vector<int>{0, 2}));

    // The query stays "be" and nothing is typed. The rename alone makes the filter run again and
    // drops row 2.
    bell.getNameValue().set("gong");
    EXPECT_EQ(visible->rowLists.back(), (std::vector<int>{0}));

    bell.getNameValue().set("Bell");
    // The query is compared without its outer blanks and without regard to case, so "  BE " finds
    // both "Bee" and "Bell", just as "be" does.
    search->type("  BE ");
    EXPECT_EQ(visible->rowLists.back(), (std::vector<int>{0, 2}));

    // A query of blanks and a tab counts as empty and shows all rows again.
    search->type(" \t ");
    EXPECT_EQ(visible->rowLists.back(), (std::vector<int>{0, 1, 2}));
}

TEST_F(GestureListPresentersTest, TheFilterReadsTheSearchBoxAgainWhenItReportsAndFollowsTheList) {
    env.add("Bee", 60);
    build();

    auto searchBox = std::make_unique<test::FakeTextEditor>();
    // The raw pointer is taken before the box moves into the presenter. It stays valid only as
    // long as that presenter lives.
    auto* box = searchBox.get();
    auto state = searchBox->state();
    test::FakeGestureVisibility view;
    auto presenter =
        gestureListFactory().createGestureFilterPresenter(std::move(searchBox), view, room());
    // The text is set first and the report delivered separately, so the filter must read the box
    // when the report arrives. Bee does not match "wind", which leaves no row.
    box->setText("wind");
    state->deliverPending();
    EXPECT_EQ(view.state()->rowLists.back(), std::vector<int>{});

    // The new gesture is tested against the query already in force, and it alone matches, at index
    // 1.
    env.add("Wind chime", 61);
    EXPECT_EQ(view.state()->rowLists.back(), std::vector<int>{1});
}

TEST_F(GestureListPresentersTest, TheSlotCountCountsDistinctKeysOutOfTheFixed128) {
    env.add("One", 60);
    env.add("Two", 61);
    Gesture& three = env.add("Three", 62);
    build();
    EXPECT_EQ(slots->texts.back(), "3 / 128");

    // Setting the value directly gives two gestures the same key, which a card edit would refuse.
    // The keys are then 60, 61 and 60, so two distinct ones are counted.
    three.getKeyValue().set(60);
    EXPECT_EQ(slots->texts.back(), "2 / 128");

    env.add("Four", 100);
    EXPECT_EQ(slots->texts.back(), "3 / 128");

    // After the first removal Two moves to index 0, so the second call removes that one. Keys 60
    // and 100 are left, which makes 2.
    room().removeGesture(0);
    room().removeGesture(0);
    EXPECT_EQ(slots->texts.back(), "2 / 128");
}

TEST_F(GestureListPresentersTest, DestroyedPresentersDestroyTheirOwnedViewsAndHearNothing) {
    Gesture& gesture = env.add("One", 60);
    build();
    const auto pushes = tablePushes();
    const auto filterPushes = visible->rowLists.size();
    const auto slotTexts = slots->texts.size();

    slotPresenter.reset();
    filterPresenter.reset();
    selectionPresenter.reset();
    tablePresenter.reset();
    EXPECT_TRUE(search->destroyed);
    EXPECT_TRUE(slots->destroyed);
    // The visibility view is only borrowed by the filter presenter, so it must survive it, while
    // the search box and the label go with their owners.
    EXPECT_FALSE(visible->destroyed);
    EXPECT_EQ(table.state()->listeners.size(), 0u);

    // A rename, a key change, an added gesture and a new selection would each reach at least one
    // of the presenters if it were still registered. The unchanged counts below show that none is.
    gesture.getNameValue().set("Two");
    gesture.getKeyValue().set(61);
    env.add("Three", 62);
    room().getSelectedGestureIndexValue().set(std::size_t{1});

    EXPECT_EQ(tablePushes(), pushes);
    EXPECT_EQ(visible->rowLists.size(), filterPushes);
    EXPECT_EQ(slots->texts.size(), slotTexts);
}

} // namespace
} // namespace tk::qel::core
