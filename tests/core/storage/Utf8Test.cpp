/*
 * Checks that cutting text to a byte limit drops a UTF-8 character whole when the limit falls
 * inside it.
 */
#include "core/storage/Utf8.h"

#include <gtest/gtest.h>

namespace tk::qel::core {
namespace {

TEST(Utf8Test, ACutNeverSplitsAMultiByteCharacter) {
    const std::string e = "\xC3\xA9";            // é, 2 bytes
    const std::string euro = "\xE2\x82\xAC";     // €, 3 bytes
    const std::string clef = "\xF0\x9D\x84\x9E"; // 𝄞, 4 bytes
    struct Case {
        std::string text;
        std::size_t maxBytes;
        std::string expected;
    };
    // In "a" + euro + "b" the euro sign fills bytes 2 to 4, so limits 2 and 3 both fall back to
    // "a" and only 4 keeps it. The last literal is written in two pieces because a "b" straight
    // after \xC3 would be read as another hex digit.
    const Case cases[] = {
        {"abcdef", 3, "abc"},
        {"abc", 3, "abc"},
        {"ab", 15, "ab"},
        {"", 0, ""},
        {"abc", 0, ""},
        {"ab" + e, 3, "ab"},
        {"ab" + e, 4, "ab" + e},
        {"a" + euro + "b", 2, "a"},
        {"a" + euro + "b", 3, "a"},
        {"a" + euro + "b", 4, "a" + euro},
        {clef + "x", 1, ""},
        {clef + "x", 3, ""},
        {clef + "x", 4, clef},
        {"12345678901234" + e + "xyz", 15, "12345678901234"},
        // Bytes that are not UTF-8 are cut where the length says.
        {"ab\x80\x80\x80\x80\x80", 4, "ab\x80\x80"},
        {"\x80\x80\x80", 2, "\x80\x80"},
        {"a\xC3"
         "b",
         2, "a\xC3"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cutToUtf8ByteLength(c.text, c.maxBytes), c.expected)
            << c.text << " / " << c.maxBytes;
}

} // namespace
} // namespace tk::qel::core
