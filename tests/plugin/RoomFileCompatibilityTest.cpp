// room.json as the previous version of the room writer left it
// (fixtures/previous-version-room.json, written from
// support/storage/PreviousVersionRoom.h): it must read as it stands and be
// written back byte for byte, and the same room must give the same bytes.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <juce_core/juce_core.h>

#include "core/model/Room.h"
#include "core/model/RoomJsonCondition.h"
#include "core/storage/JsonConverter.h"
#include "plugin/platform/JsonSerializerAdapter.h"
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

TEST(RoomFileCompatibility, ARoomOfThePreviousVersionOpensAsItStandsAndIsWrittenBackByteForByte) {
    const std::string text = previousVersionText();
    ASSERT_FALSE(text.empty());
    core::Room room(std::make_unique<JsonSerializerAdapter>());
    EXPECT_EQ(room.checkJson(text), core::RoomJsonCondition::Intact);
    ASSERT_TRUE(room.fromJson(text));
    EXPECT_FALSE(room.hasUnsavedChanges());
    ASSERT_EQ(room.getNumGesture(), 3u);
    EXPECT_EQ(room.toJson(), text);
}

TEST(RoomFileCompatibility, TheSameRoomGivesThePreviousVersionsBytesAndReadsBackBitForBit) {
    const std::string text = previousVersionText();
    const core::JsonConverter converter(std::make_unique<JsonSerializerAdapter>());
    const core::RoomState state = test::previousVersionRoomState();
    EXPECT_EQ(converter.toJson(state), text);
    const auto read = converter.fromJson(text);
    ASSERT_TRUE(read.has_value());
    EXPECT_FALSE(read->repaired);
    EXPECT_EQ(*read, state);
    EXPECT_EQ(test::floatBits(*read), test::floatBits(state));
}

} // namespace
} // namespace tk::qel
