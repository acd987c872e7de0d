// room.json as the previous version of the room writer left it
// (fixtures/previous-version-room.json, written from
// support/storage/PreviousVersionRoom.h): it must read as it stands and be
// written back byte for byte, and the same room must give the same bytes;
// a setting declared since adds its member, and nothing else changes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <juce_core/juce_core.h>

#include "core/model/gesture/GestureSettings.h"
#include "core/model/room/Room.h"
#include "core/model/room/RoomJsonCondition.h"
#include "core/model/room/RoomSettings.h"
#include "core/storage/JsonConverter.h"
#include "plugin/platform/storage/JsonSerializerAdapter.h"
#include "support/FloatBits.h"
#include "support/storage/PreviousVersionRoom.h"

namespace tk::qel {
namespace {

std::string previousVersionText() {
    const juce::File file =
        juce::File(QEL_ROOM_FIXTURES).getChildFile("previous-version-room.json");
    juce::MemoryBlock bytes;
    EXPECT_TRUE(file.loadFileAsData(bytes)) << file.getFullPathName();
    return bytes.toString().toStdString();
}

// Whether room.json's key names a declared setting of a room or a gesture,
// or a group of them.
bool isDeclaredKey(const std::string& key) {
    bool declared = false;
    const auto check = [&key, &declared](const auto& setting) {
        if (key == setting.key || (setting.group != nullptr && key == setting.group))
            declared = true;
    };
    core::forEachSetting(core::kRoomSettings, check);
    core::forEachSetting(core::kGestureSettings, check);
    return declared;
}

// `written` without the members that `previous` lacks, object by object and
// list element by element; the keys left out go into `added`.
core::JsonValue withoutAddedMembers(const core::JsonValue& written, const core::JsonValue& previous,
                                    std::vector<std::string>& added) {
    if (const auto* members = written.asObject();
        members != nullptr && previous.asObject() != nullptr) {
        core::JsonValue::Object kept;
        for (const auto& [key, value] : *members) {
            if (const auto* before = previous.getProperty(key))
                kept.emplace_back(key, withoutAddedMembers(value, *before, added));
            else
                added.push_back(key);
        }
        return kept;
    }
    const auto* elements = written.asArray();
    const auto* before = previous.asArray();
    if (elements != nullptr && before != nullptr && elements->size() == before->size()) {
        core::JsonValue::Array kept;
        for (std::size_t i = 0; i < elements->size(); ++i)
            kept.push_back(withoutAddedMembers((*elements)[i], (*before)[i], added));
        return kept;
    }
    return written;
}

// `written` holds the previous version's bytes: every member it wrote, in
// its order, with its value, and besides them only members of settings
// declared since (a new setting needs no edit of the fixture).
void expectThePreviousVersionsBytes(const std::string& written, const std::string& previous) {
    const JsonSerializerAdapter json;
    const auto writtenTree = json.parse(written);
    const auto previousTree = json.parse(previous);
    ASSERT_TRUE(writtenTree.has_value());
    ASSERT_TRUE(previousTree.has_value());
    std::vector<std::string> added;
    EXPECT_EQ(json.serialize(withoutAddedMembers(*writtenTree, *previousTree, added)), previous);
    for (const std::string& key : added)
        EXPECT_TRUE(isDeclaredKey(key)) << key << " is no declared setting";
}

TEST(RoomFileCompatibility, ARoomOfThePreviousVersionOpensAsItStandsAndIsWrittenBackByteForByte) {
    const std::string text = previousVersionText();
    ASSERT_FALSE(text.empty());
    core::Room room(std::make_unique<JsonSerializerAdapter>());
    EXPECT_EQ(room.checkJson(text), core::RoomJsonCondition::Intact);
    ASSERT_TRUE(room.fromJson(text));
    EXPECT_FALSE(room.hasUnsavedChanges());
    ASSERT_EQ(room.getNumGesture(), 3u);
    expectThePreviousVersionsBytes(room.toJson(), text);
}

TEST(RoomFileCompatibility, TheSameRoomGivesThePreviousVersionsBytesAndReadsBackBitForBit) {
    const std::string text = previousVersionText();
    const core::JsonConverter converter(std::make_unique<JsonSerializerAdapter>());
    const core::RoomState state = test::previousVersionRoomState();
    expectThePreviousVersionsBytes(converter.toJson(state), text);
    const auto read = converter.fromJson(text);
    ASSERT_TRUE(read.has_value());
    EXPECT_FALSE(read->repaired);
    EXPECT_EQ(*read, state);
    EXPECT_EQ(test::floatBits(*read), test::floatBits(state));
}

} // namespace
} // namespace tk::qel
