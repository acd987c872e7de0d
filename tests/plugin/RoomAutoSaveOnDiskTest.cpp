// The autosave against the real room file: every member room.json holds,
// changed alone through the model, is on disk within the autosave's bound.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/factory/IStorageFactory.h"
#include "core/factory/ISynchronizerFactory.h"
#include "core/factory/IValueFactory.h"
#include "core/model/gesture/GestureSettings.h"
#include "core/model/room/Room.h"
#include "core/model/room/RoomSettings.h"
#include "core/platform/IDragState.h"
#include "core/storage/IRoomSaver.h"
#include "core/values/ISynchronizer.h"
#include "plugin/platform/storage/AppDataDirectoryAdapter.h"
#include "plugin/platform/storage/JsonSerializerAdapter.h"
#include "support/core/AnotherSettingValue.h"
#include "support/platform/FakeClock.h"
#include "support/plugin/TestFolders.h"

namespace tk::qel {
namespace {

using namespace std::chrono_literals;

// Names the folder under the test root where onDisk() looks for room.json, so the room must carry
// this uuid before it is first saved.
constexpr const char* kRoomUuid = "3f1d2c4b-5a69-4788-9a0b-1c2d3e4f5a6b";
// An edit is on disk within about a second of being made.
constexpr std::chrono::milliseconds kBound = 1000ms;

struct NoDrag : core::IDragState {
    bool isDragInProgress() const override { return false; }
};

// The members of one object of room.json that hold a value or a list, with
// those of the objects nested in it as "group/key".
void collectMembers(const juce::var& object, const std::string& prefix,
                    std::set<std::string>& names) {
    // A value that is no object, such as a list, a number or the void var of a text that does not
    // parse, gives null here and adds no names.
    auto* members = object.getDynamicObject();
    if (members == nullptr)
        return;
    for (const auto& member : members->getProperties()) {
        const std::string name = prefix + member.name.toString().toStdString();
        // A group adds only what it holds, not its own name: {"a": {"b": 1}, "c": []} gives "a/b"
        // and "c". A list counts as one name and is not searched.
        if (member.value.getDynamicObject() != nullptr)
            collectMembers(member.value, name + "/", names);
        else
            names.insert(name);
    }
}

class RoomAutoSaveOnDisk : public ::testing::Test {
protected:
    RoomAutoSaveOnDisk() {
        room.getNameValue().set("Studio");
        room.addSample({"pad.wav", 48000.0f, "5e0c1b2a-3d4f-4a6b-8c7d-9e0f1a2b3c4d.wav", 2});
        room.addGesture("Pad", 60);
        room.getGesture(0).getSoundfileValue().set("5e0c1b2a-3d4f-4a6b-8c7d-9e0f1a2b3c4d.wav");
        room.getUuidValue().set(kRoomUuid);
        saver = core::storageFactory().createRoomSaver(std::make_unique<AppDataDirectoryAdapter>(),
                                                       room, *roomInUse);
        // The file must exist and match the room before the autosave starts, since each edit is
        // compared with the text on disk. ASSERT_TRUE returns from its function, which a
        // constructor does not allow.
        EXPECT_TRUE(saver->save());
        auto clock = std::make_unique<test::FakeClock>();
        // The state is shared with the clock and taken before the clock is moved away, so the
        // tests can still advance time afterwards.
        time = clock->state();
        autosave = core::synchronizerFactory().createRoomAutoSaveSynchronizer(
            *saver, room, std::move(clock), std::make_unique<NoDrag>());
    }

    std::string onDisk() const {
        return folders.root()
            .getChildFile(kRoomUuid)
            .getChildFile("room.json")
            .loadFileAsString()
            .toStdString();
    }

    // Runs the clock until room.json holds the room as it is now, at most
    // for the bound; false when it never does.
    bool followsWithinTheBound() {
        // The text is taken once, before time moves, and compared whole, so a file holding only
        // part of the edit does not count. With 3000 ms elapsed at the start, ticks are made only
        // while the clock is below 4000 ms.
        const std::string expected = room.toJson();
        const auto end = time->elapsed + kBound;
        while (time->elapsed < end) {
            time->tick();
            if (onDisk() == expected)
                return true;
        }
        return false;
    }

    // Members are destroyed in reverse order: the autosave goes before the saver and the room it
    // was given, and the folders go last.
    test::TestFolders folders;
    core::Room room{std::make_unique<JsonSerializerAdapter>()};
    std::unique_ptr<core::IValue<bool>> roomInUse = core::valueFactory().createBoolValue(false);
    std::unique_ptr<core::IRoomSaver> saver;
    std::shared_ptr<test::FakeClock::State> time;
    std::unique_ptr<core::ISynchronizer> autosave;
};

TEST_F(RoomAutoSaveOnDisk, EveryMemberOfTheRoomFileFollowsAnEditOfItAlone) {
    struct Edit {
        std::string member;
        std::function<void()> apply;
    };
    std::vector<Edit> edits;
    // Builds names in the form collectMembers gives: owner "gestures/", group "g" and key "k" make
    // "gestures/g/k", and a null group makes "gestures/k".
    const auto memberOf = [](const auto& setting, const std::string& owner) {
        return owner + (setting.group != nullptr ? std::string(setting.group) + "/" : "") +
               setting.key;
    };
    // The edits run after this loop has ended and keep a reference to their setting, so
    // forEachSetting must pass elements that outlive the call.
    core::forEachSetting(core::kRoomSettings, [&](const auto& setting) {
        edits.push_back({memberOf(setting, ""), [this, &setting] {
                             auto& value = setting.valueOf(room);
                             value.set(test::anotherSettingValue(setting, value.get()));
                         }});
    });
    core::forEachSetting(core::kGestureSettings, [&](const auto& setting) {
        edits.push_back({memberOf(setting, "gestures/"), [this, &setting] {
                             auto& value = setting.valueOf(room.getGesture(0));
                             value.set(test::anotherSettingValue(setting, value.get()));
                         }});
    });
    // The two lists are no settings, so their edits are added by hand; each appends an element.
    edits.push_back(
        {"samples", [this] {
             room.addSample({"hit.wav", 48000.0f, "7a8b9c0d-1e2f-4a3b-8c4d-5e6f7a8b9c0d.wav", 1});
         }});
    edits.push_back({"gestures", [this] { room.addGesture("Hit", 70); }});

    std::set<std::string> edited;
    for (const Edit& edit : edits) {
        SCOPED_TRACE(edit.member);
        const std::string before = onDisk();
        edit.apply();
        // An edit without effect would match the file at the first tick and pass unnoticed.
        ASSERT_NE(room.toJson(), before) << "the edit changes the room's text";
        // Waiting here before the next edit keeps a later edit's write from carrying this one to
        // disk.
        EXPECT_TRUE(followsWithinTheBound());
        edited.insert(edit.member);
    }

    // The file has no member the table above left unchanged.
    const juce::var file = juce::JSON::parse(juce::String(onDisk()));
    std::set<std::string> members;
    collectMembers(file, "", members);
    // The first call stops at the "gestures" list, so the members of the gesture edited above are
    // collected separately under their prefix.
    collectMembers(file["gestures"][0], "gestures/", members);
    for (const std::string& member : members)
        EXPECT_EQ(edited.count(member), 1u) << member << " was never edited";
}

} // namespace
} // namespace tk::qel
