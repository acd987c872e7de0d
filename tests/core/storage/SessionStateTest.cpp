/*
 * Checks that a session's state is just the open room's identifier as text, with empty text for no
 * room.
 */
#include "core/storage/SessionState.h"

#include "core/storage/Uuid.h"

#include <gtest/gtest.h>

namespace tk::qel::core {
namespace {

TEST(SessionStateTest, NoRoomIsTheEmptyTextAndTheEmptyTextIsNoRoom) {
    EXPECT_EQ(serializeSessionState(std::nullopt), "");
    EXPECT_FALSE(deserializeSessionState("").has_value());
}

TEST(SessionStateTest, ARoomIdentifierSurvivesTheRoundTripUnchanged) {
    const auto id = generateUuid();
    EXPECT_EQ(serializeSessionState(id), id);
    EXPECT_EQ(deserializeSessionState(serializeSessionState(id)), id);
}

TEST(SessionStateTest, TextThatIsNotACanonicalIdentifierCountsAsNoRoom) {
    // This identifier is itself canonical, so the variants with a space fail for that space alone,
    // and the upper-case one for its letter case alone.
    const auto id = std::string("0f1e2d3c-4b5a-4978-a695-a4b3c2d1e0f9");
    for (const auto& text :
         {" " + id, id + " ", std::string(".."), std::string("../other"),
          std::string("0F1E2D3C-4B5A-4978-A695-A4B3C2D1E0F9"), std::string("room")})
        EXPECT_FALSE(deserializeSessionState(text).has_value()) << text;
}

} // namespace
} // namespace tk::qel::core
