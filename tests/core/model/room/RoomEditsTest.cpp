#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/model/gesture/Gesture.h"
#include "core/model/gesture/GestureSettings.h"
#include "core/model/room/Room.h"
#include "core/model/room/RoomSettings.h"
#include "support/core/AnotherSettingValue.h"
#include "support/platform/FakeJsonSerializer.h"

namespace tk::qel::core {
namespace {

class RoomEditsTest : public ::testing::Test {
protected:
    RoomEditsTest() {
        room.addGesture("first", 60);
        room.markSaved(room.getRevision());
    }

    // Whether `edit` counted as an edit and left unsaved changes.
    template <typename Edit>
    bool counts(Edit edit) {
        const auto before = room.getRevision();
        edit();
        return room.getRevision() > before && room.hasUnsavedChanges();
    }

    test::FakeJsonSerializer serializer;
    Room room{serializer.share()};
};

// Every saved setting, of the room and of a gesture, counts as declared: a
// setting added to the declarations is counted without more.
TEST_F(RoomEditsTest, EverySavedSettingOfTheRoomAndItsGesturesCounts) {
    forEachSetting(kRoomSettings, [this](const auto& setting) {
        SCOPED_TRACE(setting.key);
        auto& value = setting.valueOf(room);
        EXPECT_TRUE(counts([&] { value.set(test::anotherSettingValue(setting, value.get())); }));
        room.markSaved(room.getRevision());
    });
    forEachSetting(kGestureSettings, [this](const auto& setting) {
        SCOPED_TRACE(setting.key);
        auto& value = setting.valueOf(room.getGesture(0));
        EXPECT_TRUE(counts([&] { value.set(test::anotherSettingValue(setting, value.get())); }));
        room.markSaved(room.getRevision());
    });
}

TEST_F(RoomEditsTest, TheGestureListAndTheSamplesCountButTheSelectionDoesNot) {
    EXPECT_TRUE(counts([this] { room.addGesture("second", 61); }));
    EXPECT_TRUE(counts([this] { room.duplicateGesture(0, "copy", 62); }));
    EXPECT_TRUE(counts([this] { room.removeGesture(2); }));
    EXPECT_TRUE(counts([this] { room.addSample({"a.wav", 48000.0f, "s.wav", 1}); }));
    EXPECT_TRUE(counts([this] { room.removeSample("s.wav"); }));
    EXPECT_TRUE(counts([this] { room.clear(); }));

    room.addGesture("first", 60);
    room.addSample({"a.wav", 48000.0f, "s.wav", 1});
    room.markSaved(room.getRevision());
    EXPECT_FALSE(counts([this] {
        room.addSample({"again.wav", 44100.0f, "s.wav", 2});
    })) << "a sample already there is not added";
    EXPECT_FALSE(counts([this] { room.removeSample("missing.wav"); }));
    EXPECT_FALSE(counts([this] { room.getSelectedGestureIndexValue().set(0); }));
    EXPECT_FALSE(counts([this] { room.getGesture(0).getNameValue().set("first"); }))
        << "a value set to what it holds is no edit";
}

// Gestures that replace the list are followed, and only the list change and
// their own edits count (the gestures they replaced are destroyed).
TEST_F(RoomEditsTest, GesturesThatReplaceTheListAreFollowed) {
    room.addGesture("second", 61);
    room.getGestureCollection().setGestures({});
    room.addGesture("third", 62);
    const auto before = room.getRevision();
    room.getGesture(0).getNameValue().set("followed");
    room.getGesture(0).getMixer().getSendValue().set(-3.0f);
    EXPECT_EQ(room.getRevision(), before + 2);
}

// Applying room.json: text read as it stands leaves nothing unsaved, text
// read with repairs differs from its file, and a failed read changes nothing.
TEST_F(RoomEditsTest, AppliedRoomJsonIsSavedUnlessItWasRepaired) {
    Room written{serializer.share()};
    written.getNameValue().set("On disk");
    written.addGesture("g", 64);
    const std::string intact = written.toJson();
    room.getNameValue().set("edited");
    ASSERT_TRUE(room.fromJson(intact));
    EXPECT_FALSE(room.hasUnsavedChanges());
    EXPECT_EQ(room.getNameValue().get(), "On disk");

    serializer.setParseResult("repaired", JsonValue(JsonValue::Object{
                                              {"name", JsonValue("Repaired")},
                                              {"unknown", JsonValue(true)},
                                          }));
    ASSERT_TRUE(room.fromJson("repaired"));
    EXPECT_TRUE(room.hasUnsavedChanges());

    room.markSaved(room.getRevision());
    EXPECT_FALSE(room.fromJson("does not parse"));
    EXPECT_FALSE(room.hasUnsavedChanges());
}

} // namespace
} // namespace tk::qel::core
