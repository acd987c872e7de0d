/*
 * Drives the add, delete, duplicate, edit and table presenters of the gesture list through fake
 * views and checks the room, the selection, the button states and the files that result. A test
 * usually fills the room through env and then calls build(), which hands the fakes to the factory
 * and keeps their shared states. A click or card edit then travels from a state through a
 * presenter into the room, and the answer comes back as calls recorded in the states. Dry and
 * sample files leave the disk only when a room saver writes, so those tests save before they
 * expect a file to be gone. Tests that loop over independent cases use a local PresenterTestRoom
 * for each one.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/factory/IGestureListFactory.h"
#include "core/factory/IStorageFactory.h"
#include "core/model/gesture/Gesture.h"
#include "core/model/room/Room.h"
#include "core/presenters/gesturelist/IGestureTable.h"
#include "core/storage/IRoomSaver.h"
#include "core/values/IPresenter.h"
#include "core/views/IButton.h"
#include "support/RecordingValueListener.h"
#include "support/core/PresenterTestRoom.h"
#include "support/views/FakeButton.h"
#include "support/views/FakeGestureTable.h"

namespace tk::qel::core {
namespace {

using test::FakeButton;
using test::FakeButtonState;
using Index = std::optional<std::size_t>;

// Collects paths only, so two snapshots are equal when no file was added, removed or renamed. A
// file rewritten in place would not show.
std::set<std::string> fileNamesIn(const test::FakeFileSystem& files) {
    std::set<std::string> names;
    for (const auto& [path, file] : files.files)
        names.insert(path);
    return names;
}

// The add, delete and duplicate buttons and the card edits of the gesture
// list, over one room and its files.
class GestureEditingPresentersTest : public ::testing::Test {
protected:
    // Call this after the room holds its starting gestures, so that the first recorded calls
    // describe them. Each state() is fetched before std::move, because the unique_ptr is empty
    // afterwards. The shared state outlives its fake, which lets a test ask about the fake after
    // its presenter is gone.
    void build() {
        const IGestureListFactory& factory = gestureListFactory();
        auto addButton = std::make_unique<FakeButton>();
        add = addButton->state();
        addPresenter = factory.createGestureAddPresenter(std::move(addButton), room());
        auto deleteButton = std::make_unique<FakeButton>();
        del = deleteButton->state();
        auto deleteFiles = env.appData();
        deleteAppData = deleteFiles->state();
        deletePresenter = factory.createGestureDeletePresenter(
            std::move(deleteButton), std::move(deleteFiles), room(), env.roomInUse);
        auto duplicateButton = std::make_unique<FakeButton>();
        duplicate = duplicateButton->state();
        duplicatePresenter = factory.createGestureDuplicatePresenter(
            std::move(duplicateButton), env.appData(), room(), env.roomInUse);
        // Each presenter gets its own app data directory over the same files. The state kept here
        // lets a test make just the edit presenter's file operations fail.
        auto editFiles = env.appData();
        editAppData = editFiles->state();
        editPresenter =
            factory.createGestureEditPresenter(table, std::move(editFiles), room(), env.roomInUse);
        // Shares the table with the edit presenter: a card edit enters through that one, and the
        // list push that follows a changed gesture comes from this one.
        tablePresenter = factory.createGestureTablePresenter(table, room());
    }

    Room& room() { return env.room; }
    std::vector<int> keys() const { return env.room.getGestureKeys(); }
    std::vector<std::string> names() const {
        std::vector<std::string> result;
        for (const auto& gesture : env.room.getGestures())
            result.push_back(gesture->getNameValue().get());
        return result;
    }
    // Takes each key from 0 to 127, so the gesture at index i has key i and no key is free. The
    // first one added is also the selected one.
    void fillKeyboard() {
        for (int key = 0; key < 128; ++key)
            env.add("G" + std::to_string(key), key);
    }

    // Members are destroyed in reverse order, so the presenters declared last go before the table
    // and the room they were built over. Keep the presenters below both.
    test::PresenterTestRoom env;
    test::FakeGestureTable table;
    std::shared_ptr<FakeButtonState> add;
    std::shared_ptr<FakeButtonState> del;
    std::shared_ptr<FakeButtonState> duplicate;
    std::shared_ptr<test::FakeAppDataDirectory::State> deleteAppData;
    std::shared_ptr<test::FakeAppDataDirectory::State> editAppData;
    std::unique_ptr<IPresenter> addPresenter;
    std::unique_ptr<IPresenter> deletePresenter;
    std::unique_ptr<IPresenter> duplicatePresenter;
    std::unique_ptr<IPresenter> editPresenter;
    std::unique_ptr<IPresenter> tablePresenter;
};

TEST_F(GestureEditingPresentersTest, AddingPicksTheFreeKeyClosestTo69LowerFirst) {
    struct Case {
        std::vector<int> taken;
        int expected;
    };
    // The distance to 69 decides, and the lower key wins a tie. With 69 taken, 68 and 70 are
    // equally near and 68 is chosen; with 68 and 69 both taken, 70 at distance 1 beats 67 at
    // distance 2. An empty room gives 69 itself.
    const std::vector<Case> cases{{{60, 61, 62, 63, 64}, 69},
                                  {{60, 61, 62, 63, 64, 69}, 68},
                                  {{60, 61, 62, 63, 64, 68, 69}, 70},
                                  {{}, 69}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.taken));
        // A new room for each case, since the gesture added by one case would take a key in the
        // next.
        test::PresenterTestRoom local;
        for (int key : c.taken)
            local.add("G", key);
        auto button = std::make_unique<FakeButton>();
        auto state = button->state();
        auto presenter =
            gestureListFactory().createGestureAddPresenter(std::move(button), local.room);

        state->click();

        // Asserted rather than expected, because the next line reads the appended gesture at the
        // index equal to the old count.
        ASSERT_EQ(local.room.getNumGesture(), c.taken.size() + 1);
        const Gesture& added = local.room.getGesture(c.taken.size());
        EXPECT_EQ(added.getNameValue().get(), "New Gesture");
        EXPECT_EQ(added.getKeyValue().get(), c.expected);
        // The collection selects the first gesture of a list that had none.
        EXPECT_EQ(local.room.getSelectedGestureIndexValue().get(), Index(0));
    }
}

TEST_F(GestureEditingPresentersTest, AddingDoesNotMoveTheSelection) {
    env.add("One", 60);
    env.add("Two", 61);
    // Index 1 is chosen because 0 is what the room selects by itself and 2 is where the new
    // gesture lands, so either kind of move would show.
    room().getSelectedGestureIndexValue().set(std::size_t{1});
    build();

    add->click();

    EXPECT_EQ(room().getNumGesture(), 3u);
    EXPECT_EQ(room().getSelectedGestureIndexValue().get(), Index(1));
}

TEST_F(GestureEditingPresentersTest, AFullKeyboardDisablesAddAndDuplicateUntilAGestureIsDeleted) {
    fillKeyboard();
    build();
    EXPECT_EQ(add->enabledCalls.back(), false);
    EXPECT_EQ(duplicate->enabledCalls.back(), false);
    EXPECT_EQ(del->enabledCalls.back(), true);

    // A click that reaches the presenters anyway changes nothing.
    dynamic_cast<IButton::Listener&>(*addPresenter).clicked();
    dynamic_cast<IButton::Listener&>(*duplicatePresenter).clicked();
    EXPECT_EQ(room().getNumGesture(), 128u);

    // The selection is on index 0, whose key is 0. Deleting it frees exactly that key, which the
    // duplicate below must therefore take, even though it is as far below 69 as a key can be. The
    // copy lands at index 127, behind the 127 that remain.
    del->click();

    EXPECT_EQ(room().getNumGesture(), 127u);
    EXPECT_EQ(add->enabledCalls.back(), true);
    EXPECT_EQ(duplicate->enabledCalls.back(), true);

    duplicate->click();
    EXPECT_EQ(room().getNumGesture(), 128u);
    EXPECT_EQ(room().getGesture(127).getKeyValue().get(), 0);
    EXPECT_EQ(duplicate->enabledCalls.back(), false);
}

TEST_F(GestureEditingPresentersTest, DeleteAndDuplicateAreEnabledOnlyWhileAGestureIsSelected) {
    build();
    EXPECT_EQ(del->enabledCalls.back(), false);
    EXPECT_EQ(duplicate->enabledCalls.back(), false);
    EXPECT_EQ(add->enabledCalls.back(), true);

    // Adding to an empty list also selects the new gesture, which is what enables the other two
    // buttons.
    add->click();
    EXPECT_EQ(del->enabledCalls.back(), true);
    EXPECT_EQ(duplicate->enabledCalls.back(), true);

    // The gesture stays in the room, so this shows that the two buttons follow the selection and
    // not the number of gestures.
    room().getSelectedGestureIndexValue().set(std::nullopt);
    EXPECT_EQ(del->enabledCalls.back(), false);
    EXPECT_EQ(duplicate->enabledCalls.back(), false);
}

TEST_F(GestureEditingPresentersTest, DeletingTheMiddleGestureKeepsItsIndexNowNamingTheNextOne) {
    env.add("One", 60);
    env.add("Two", 61);
    env.add("Three", 62);
    room().getSelectedGestureIndexValue().set(std::size_t{1});
    build();
    test::RecordingValueListener<Index> heard;
    // Attached after build() and the first selection, so it records only what the delete does.
    room().getSelectedGestureIndexValue().addListener(&heard);

    del->click();

    EXPECT_EQ(names(), (std::vector<std::string>{"One", "Three"}));
    // The index is 1 before and after, but it now names Three instead of Two. The nullopt in
    // between tells listeners that the gesture behind the number has changed.
    EXPECT_EQ(heard.values, (std::vector<Index>{std::nullopt, Index(1)}));
    // The listener is a local while the room belongs to the fixture and lives longer, so the room
    // must not keep its address.
    room().getSelectedGestureIndexValue().removeListener(&heard);
}

TEST_F(GestureEditingPresentersTest, DeletingTheSelectedLastGestureSelectsTheNewLastOne) {
    env.add("One", 60);
    env.add("Two", 61);
    env.add("Three", 62);
    room().getSelectedGestureIndexValue().set(std::size_t{2});
    build();
    test::RecordingValueListener<Index> heard;
    room().getSelectedGestureIndexValue().addListener(&heard);

    del->click();

    EXPECT_EQ(names(), (std::vector<std::string>{"One", "Two"}));
    // Index 2 no longer exists once two gestures are left, so the selection falls back to 1, the
    // new last one.
    EXPECT_EQ(room().getSelectedGestureIndexValue().get(), Index(1));
    // Only the final two notifications are fixed: none, then the new index. Earlier ones are
    // allowed, and the size check keeps the access two from the end in range.
    ASSERT_GE(heard.values.size(), 2u);
    EXPECT_EQ(heard.values[heard.values.size() - 2], std::nullopt);
    EXPECT_EQ(heard.values.back(), Index(1));
    room().getSelectedGestureIndexValue().removeListener(&heard);
}

TEST_F(GestureEditingPresentersTest, DeletingTheOnlyGestureLeavesNoSelection) {
    env.add("One", 60);
    build();

    // No selection call is needed before this click, because the first gesture added to the room
    // is already selected.
    del->click();

    EXPECT_EQ(room().getNumGesture(), 0u);
    EXPECT_EQ(room().getSelectedGestureIndexValue().get(), std::nullopt);
    EXPECT_EQ(del->enabledCalls.back(), false);
}

TEST_F(GestureEditingPresentersTest, ASharedSoundStaysUntilItsLastGestureIsDeleted) {
    env.open();
    Gesture& bee = env.add("Bee", 60);
    env.giveSound(bee, "bee.wav");
    build();
    duplicate->click();
    ASSERT_EQ(room().getNumGesture(), 2u);
    Gesture& copy = room().getGesture(1);
    // The copy's render is written by hand, so that the second delete has one to remove. Its
    // content does not matter, only its path.
    env.files->writeText(env.binauralizedPath(env.binauralizedNameOf(copy)), "render");
    // The four paths are worked out while both gestures exist. They are derived from the gestures,
    // and bee must not be used once it has been deleted.
    const std::string beeDry = env.dryPath(env.dryNameOf(bee));
    const std::string beeRender = env.binauralizedPath(env.binauralizedNameOf(bee));
    const std::string copyDry = env.dryPath(env.dryNameOf(copy));
    const std::string copyRender = env.binauralizedPath(env.binauralizedNameOf(copy));
    ASSERT_TRUE(env.files->isFile(copyDry));

    // The dry and sample files go only once a room.json without the gesture
    // is on disk: the room saver deletes them after its write.
    const auto saver = storageFactory().createRoomSaver(env.appData(), room(), env.roomInUse);
    // Duplicating moved the selection to the copy at index 1, so the original has to be selected
    // again to be deleted first.
    room().getSelectedGestureIndexValue().set(std::size_t{0});
    del->click();

    // The render goes with the click itself, while the dry file waits for the save. The sample
    // file survives even the save here, because the copy still uses bee.wav.
    EXPECT_FALSE(env.files->exists(beeRender));
    EXPECT_TRUE(env.files->isFile(beeDry));
    ASSERT_TRUE(saver->save());
    EXPECT_FALSE(env.files->exists(beeDry));
    EXPECT_TRUE(env.files->isFile(env.samplePath("bee.wav")));
    EXPECT_NE(room().findSample("bee.wav"), nullptr);
    EXPECT_TRUE(env.files->isFile(copyDry));

    // The selection stayed at index 0, which now names the copy, so the same button deletes the
    // sound's last user.
    del->click();

    EXPECT_EQ(room().getNumGesture(), 0u);
    EXPECT_FALSE(env.files->exists(copyRender));
    // The sample record leaves the room at once, but its file stays until the save, so a room.json
    // already on disk never names a sample file that this click took away.
    EXPECT_EQ(room().findSample("bee.wav"), nullptr);
    EXPECT_TRUE(env.files->isFile(copyDry));
    EXPECT_TRUE(env.files->isFile(env.samplePath("bee.wav")));
    ASSERT_TRUE(saver->save());
    EXPECT_FALSE(env.files->exists(copyDry));
    EXPECT_FALSE(env.files->exists(env.samplePath("bee.wav")));
}

TEST_F(GestureEditingPresentersTest, DeletingAGestureWithoutSoundOrWithoutARoomTouchesNoFile) {
    for (bool open : {true, false}) {
        SCOPED_TRACE(open ? "open room" : "no room");
        test::PresenterTestRoom local;
        if (open)
            local.open();
        Gesture& bee = local.add("Bee", 60);
        local.giveSound(bee, "bee.wav");
        local.add("Silent", 61);
        // The two rounds delete different gestures for different reasons. In the open room it is
        // Silent at index 1, which has no sound; without a room it is Bee at index 0, which has
        // one but no folder to delete from.
        local.room.getSelectedGestureIndexValue().set(std::size_t{open ? 1u : 0u});
        auto appData = local.appData();
        auto directory = appData->state();
        auto presenter = gestureListFactory().createGestureDeletePresenter(
            std::make_unique<FakeButton>(), std::move(appData), local.room, local.roomInUse);
        const auto before = fileNamesIn(*local.files);

        dynamic_cast<IButton::Listener&>(*presenter).clicked();

        EXPECT_EQ(local.room.getNumGesture(), 1u);
        EXPECT_EQ(fileNamesIn(*local.files), before);
        // The sample record stays in both rounds: in the open room Bee still uses it, and without
        // a room it is kept although its gesture is gone.
        EXPECT_EQ(local.room.getSamples().size(), 1u);
    }
}

TEST_F(GestureEditingPresentersTest, ACopyKeepsAtMost15BytesOfTheNameCutAtACharacterBoundary) {
    struct Case {
        std::string name;
        std::string copy;
    };
    // The cut is counted in bytes: at most 15 of the name, then the 5 bytes of " copy". Sixteen
    // letters lose the last one and fifteen stay whole. Eight "é" take 16 bytes, and byte 15 is
    // the first half of the eighth, so seven of them, 14 bytes, remain. An empty name leaves just
    // the suffix with its leading blank.
    const std::vector<Case> cases{
        {"Short name", "Short name copy"},
        {"ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNO copy"},
        {"ABCDEFGHIJKLMNO", "ABCDEFGHIJKLMNO copy"},
        // The 15th byte is the first half of "é": the cut moves back before it.
        {"abcdefghijklmn\xC3\xA9xyz", "abcdefghijklmn copy"},
        {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9",
         "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9 copy"},
        {"", " copy"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::PresenterTestRoom local;
        local.add(c.name, 60);
        auto button = std::make_unique<FakeButton>();
        auto state = button->state();
        auto presenter = gestureListFactory().createGestureDuplicatePresenter(
            std::move(button), local.appData(), local.room, local.roomInUse);

        state->click();

        ASSERT_EQ(local.room.getNumGesture(), 2u);
        const std::string copied = local.room.getGesture(1).getNameValue().get();
        EXPECT_EQ(copied, c.copy);
        // 15 bytes and the 5 of the suffix make 20, the longest name that a rename accepts as
        // well.
        EXPECT_LE(copied.size(), 20u);
    }
}

TEST_F(GestureEditingPresentersTest,
       TheCopyIsSelectedWithTheSameSoundColourAndDryClipAndItsOwnDryFile) {
    env.open();
    env.add("One", 60);
    Gesture& bee = env.add("Bee", 61);
    env.giveSound(bee, "bee.wav", 2);
    // Colour, trim and gain are changed before the copy is made, so that equal values afterwards
    // must have come from bee.
    bee.getColorValue().set("ff123456");
    bee.getSegment().getTrimStartValue().set(0.25f);
    bee.getMixer().getGainValue().set(-6.0f);
    room().getSelectedGestureIndexValue().set(std::size_t{1});
    env.files->writeAudio(env.dryPath(env.dryNameOf(bee)), *bee.getAudioCache());
    build();

    duplicate->click();

    ASSERT_EQ(room().getNumGesture(), 3u);
    Gesture& copy = room().getGesture(2);
    EXPECT_EQ(room().getSelectedGestureIndexValue().get(), Index(2));
    EXPECT_EQ(copy.getNameValue().get(), "Bee copy");
    // The copy gets its key by the same rule as a new gesture: 60 and 61 are taken, so 69 is free
    // and is used.
    EXPECT_EQ(copy.getKeyValue().get(), 69);
    EXPECT_EQ(copy.getSoundfileValue().get(), "bee.wav");
    EXPECT_EQ(copy.getColorValue().get(), "ff123456");
    EXPECT_EQ(copy.getSegment().getTrimStartValue().get(), 0.25f);
    EXPECT_EQ(copy.getMixer().getGainValue().get(), -6.0f);
    EXPECT_EQ(copy.getAudioCache(), bee.getAudioCache());
    // Two gestures now share one sample record. The copy raises the reference count of bee.wav to
    // 2 and adds no second sample.
    EXPECT_EQ(room().getSamples().size(), 1u);
    EXPECT_TRUE(env.files->isFile(env.dryPath(env.dryNameOf(copy))));
    EXPECT_TRUE(env.files->isFile(env.dryPath(env.dryNameOf(bee))));
    EXPECT_EQ(env.room.getReferenceCount("bee.wav"), 2u);
}

TEST_F(GestureEditingPresentersTest, DuplicatingWithoutARoomCopiesTheGestureAndNoFile) {
    Gesture& bee = env.add("Bee", 60);
    // Only the sound's name is set: no sample is added, no clip is given and no room is opened, so
    // there is nothing on disk to copy from.
    bee.getSoundfileValue().set("bee.wav");
    build();
    const auto before = fileNamesIn(*env.files);

    duplicate->click();

    EXPECT_EQ(room().getNumGesture(), 2u);
    EXPECT_EQ(room().getSelectedGestureIndexValue().get(), Index(1));
    EXPECT_EQ(fileNamesIn(*env.files), before);
}

TEST_F(GestureEditingPresentersTest, ARenameIsStoredAsTypedOnlyWith1To20Bytes) {
    struct Case {
        std::string name;
        bool accepted;
    };
    // The blanks around "padded" are kept and count towards the length, which makes 10 bytes. The
    // plain letters test both sides of the limit: 20 are stored, 21 are refused.
    const std::vector<Case> cases{
        {"", false},
        {"A", true},
        {"  padded  ", true},
        {"ABCDEFGHIJKLMNOPQRST", true},
        {"ABCDEFGHIJKLMNOPQRSTU", false},
        // 20 characters, 26 bytes.
        {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
         "ABCDEFGHIJKLMN",
         false},
        // 10 characters, 20 bytes.
        {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", true},
    };
    env.add("One", 60);
    env.add("Wasp", 61);
    build();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Resets the name before each case, so that a refused name cannot be confused with one
        // accepted earlier. The push count is read after this line, because the reset may itself
        // resend the list.
        room().getGesture(1).getNameValue().set("Wasp");
        const auto pushes = table.state()->gestureLists.size();

        table.state()->editName(1, c.name);

        EXPECT_EQ(room().getGesture(1).getNameValue().get(), c.accepted ? c.name : "Wasp");
        // A refused name is not re-sent: the card restores the stored name
        // itself.
        EXPECT_EQ(table.state()->gestureLists.size(), pushes + (c.accepted ? 1u : 0u));
        EXPECT_EQ(room().getGesture(0).getNameValue().get(), "One");
    }
}

TEST_F(GestureEditingPresentersTest, EditsOfRowsOutsideTheListAreIgnored) {
    env.add("One", 60);
    build();

    // The list has one row, so 1 is the first index past its end and -1 lies just before its
    // start. The name, key and colour would be accepted on row 0, which leaves the row as the only
    // reason to ignore them.
    for (int row : {-1, 1, 7}) {
        table.state()->editName(row, "Other");
        table.state()->editKey(row, 70);
        table.state()->editColor(row, "ff000000");
    }

    EXPECT_EQ(names(), std::vector<std::string>{"One"});
    EXPECT_EQ(keys(), std::vector<int>{60});
    EXPECT_NE(room().getGesture(0).getColorValue().get(), "ff000000");
}

TEST_F(GestureEditingPresentersTest, AKeyEditIsRefusedForAUsedOrInvalidKeyAndIgnoredForTheSameKey) {
    env.add("One", 60);
    env.add("Two", 61);
    build();
    const auto pushes = table.state()->gestureLists.size();

    // 61 belongs to the other gesture, -1 and 128 lie just outside 0 to 127, and 60 is the key
    // that row 0 already has. None of the four may change a key or resend the list.
    for (int key : {61, -1, 128, 60})
        table.state()->editKey(0, key);

    EXPECT_EQ(keys(), (std::vector<int>{60, 61}));
    EXPECT_EQ(table.state()->gestureLists.size(), pushes);
}

TEST_F(GestureEditingPresentersTest, AKeyEditMovesTheDryFileToTheNewKeysName) {
    env.open();
    Gesture& bee = env.add("Bee", 60);
    env.giveSound(bee, "bee.wav");
    Gesture& silent = env.add("Silent", 61);
    build();
    // Read before the edit, because the dry name depends on the key: after it, dryNameOf(bee)
    // gives the new name and the old path could no longer be derived.
    const std::string oldDry = env.dryPath(env.dryNameOf(bee));
    const std::string render = env.binauralizedPath(env.binauralizedNameOf(bee));

    table.state()->editKey(0, 72);

    EXPECT_EQ(bee.getKeyValue().get(), 72);
    EXPECT_TRUE(env.files->isFile(env.dryPath(env.dryNameOf(bee))));
    // The render keeps the path it had under key 60, so a key edit leaves it alone.
    EXPECT_TRUE(env.files->isFile(render));
    // The old name goes once a room.json with the new key is on disk.
    EXPECT_TRUE(env.files->isFile(oldDry));
    // This saver is created only after the edit and still removes the old file, so it need not be
    // present when the key changes.
    ASSERT_TRUE(storageFactory().createRoomSaver(env.appData(), room(), env.roomInUse)->save());
    EXPECT_FALSE(env.files->exists(oldDry));

    const auto before = fileNamesIn(*env.files);
    // Silent has no sound and so no dry file. The key changes and the set of paths stays as it
    // was.
    table.state()->editKey(1, 73);
    EXPECT_EQ(silent.getKeyValue().get(), 73);
    EXPECT_EQ(fileNamesIn(*env.files), before);
}

TEST_F(GestureEditingPresentersTest, AKeyEditWhoseDryFileCannotBeCopiedKeepsTheKeyAndTheFile) {
    env.open();
    Gesture& bee = env.add("Bee", 60);
    env.giveSound(bee, "bee.wav");
    build();
    const std::string oldDry = env.dryPath(env.dryNameOf(bee));
    // Must follow build(), which sets editAppData. Only the edit presenter's directory fails here.
    editAppData->failingOperations.insert("copyDryFile");

    table.state()->editKey(0, 72);

    // Key and file stay together: with the key still 60, the gesture's dry name leads to the file
    // that is there.
    EXPECT_EQ(bee.getKeyValue().get(), 60);
    EXPECT_TRUE(env.files->isFile(oldDry));
}

TEST_F(GestureEditingPresentersTest, AColourEditIsStoredUnchanged) {
    env.add("One", 60);
    build();

    // Unlike names and keys, a colour is stored without any check of its format.
    table.state()->editColor(0, "not a colour");

    EXPECT_EQ(room().getGesture(0).getColorValue().get(), "not a colour");
}

TEST_F(GestureEditingPresentersTest, DestroyedPresentersDestroyWhatTheyOwnAndHearNothing) {
    env.add("One", 60);
    build();

    tablePresenter.reset();
    editPresenter.reset();
    duplicatePresenter.reset();
    deletePresenter.reset();
    addPresenter.reset();

    EXPECT_TRUE(add->destroyed);
    EXPECT_TRUE(del->destroyed);
    EXPECT_TRUE(duplicate->destroyed);
    EXPECT_TRUE(deleteAppData->destroyed);
    EXPECT_TRUE(editAppData->destroyed);
    // The table belongs to the fixture and outlives the presenters, so each of them has to
    // unregister when it is destroyed.
    EXPECT_EQ(table.state()->listeners.size(), 0u);
    // Both changes would call into destroyed objects if a presenter were still registered with the
    // room or its selection.
    env.add("Two", 61);
    room().getSelectedGestureIndexValue().set(std::nullopt);
}

} // namespace
} // namespace tk::qel::core
