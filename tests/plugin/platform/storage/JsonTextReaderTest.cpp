/*
 * Fixes what readJsonText accepts: exactly one strict JSON object or array, within the depth and
 * size limits from core. The refusal tests only ask that the result is empty, while the reading
 * test compares whole trees. Both limits are tested at the last accepted value and one step
 * beyond, so a change to the constants moves the tests along with them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/storage/RoomFileLimits.h"
#include "plugin/platform/storage/JsonTextReader.h"

namespace tk::qel {
namespace {

using core::JsonValue;

// Builds balanced brackets, so only the depth can be a reason for refusal: nested(3) is "[[[]]]".
std::string nested(int depth) {
    return std::string(static_cast<std::size_t>(depth), '[') +
           std::string(static_cast<std::size_t>(depth), ']');
}

// Texts that are not one JSON object or array, each of which must read as
// nothing. The first entries are the inputs that made the framework's parser
// overflow the stack, read past the text or wrap numbers.
TEST(JsonTextReader, RefusesEveryTextThatIsNotStrictJson) {
    // The non-ASCII entries are a stray continuation byte, an overlong form, an encoded surrogate,
    // a code point above U+10FFFF and a truncated sequence, followed later by a leading byte order
    // mark. The entry with a raw zero byte passes its length, 7, because a string built from the
    // literal alone would end at that byte.
    const std::vector<std::string> texts = {
        nested(50000),
        "[-",
        "-",
        "{\"a\": -",
        "[1e4294967297]",
        "[1e309]",
        "[-1e309]",
        "",
        " \r\n",
        "[",
        "{",
        "]",
        "[1,]",
        "[,1]",
        "{\"a\":1,}",
        "{\"a\" 1}",
        "{a: 1}",
        "{'a': 1}",
        "[01]",
        "[1.]",
        "[.5]",
        "[1e]",
        "[+1]",
        "[-]",
        "[0x10]",
        "[NaN]",
        "[Infinity]",
        "[tru]",
        "[nul]",
        "[True]",
        "42",
        "\"text\"",
        "null",
        "[] []",
        "{} x",
        "[1] // comment",
        "[\"unterminated]",
        "[\"tab\there\"]",
        "[\"\\x41\"]",
        "[\"\\u12\"]",
        "[\"\\ud800\"]",
        "[\"\\udc00\"]",
        "[\"\\ud800\\u0041\"]",
        std::string("[\"\xaf..\"]"),
        std::string("[\"\xc0\xaf\"]"),
        std::string("[\"\xed\xa0\x80\"]"),
        std::string("[\"\xf4\x90\x80\x80\"]"),
        std::string("[\"\xe2\x82\"]"),
        std::string("[\"a\0b\"]", 7),
        std::string("\xef\xbb\xbf[]"),
    };
    // The message shows only the first 40 bytes, since the deepest text is 100000 bytes long, and
    // PrintToString makes control bytes visible.
    for (const auto& text : texts)
        EXPECT_FALSE(readJsonText(text).has_value())
            << "text " << testing::PrintToString(text.substr(0, 40));
}

TEST(JsonTextReader, ReadsUpToTheDepthLimitAndNoDeeper) {
    EXPECT_TRUE(readJsonText(nested(core::kMaxRoomJsonDepth)).has_value());
    EXPECT_FALSE(readJsonText(nested(core::kMaxRoomJsonDepth + 1)).has_value());
    // Objects count towards the same limit as arrays: one object too many is refused although its
    // braces balance.
    std::string objects;
    for (int i = 0; i < core::kMaxRoomJsonDepth + 1; ++i)
        objects += "{\"a\":";
    objects += "1" + std::string(static_cast<std::size_t>(core::kMaxRoomJsonDepth + 1), '}');
    EXPECT_FALSE(readJsonText(objects).has_value());
}

TEST(JsonTextReader, RefusesTextBeyondTheSizeLimit) {
    // The opening and closing bracket and quote pairs take 4 bytes, so the text is exactly as long
    // as the limit.
    std::string text = "[\"" + std::string(core::kMaxRoomJsonBytes - 4, 'a') + "\"]";
    ASSERT_EQ(text.size(), core::kMaxRoomJsonBytes);
    EXPECT_TRUE(readJsonText(text).has_value());
    // A space after the bracket keeps the JSON valid, so the extra byte alone causes the refusal.
    text.insert(1, " ");
    EXPECT_FALSE(readJsonText(text).has_value());
}

struct ReadCase {
    std::string text;
    JsonValue expected;
};

TEST(JsonTextReader, ReadsNumbersStringsAndKeysExactly) {
    // 18446744073709551626 is 2^64 + 10 and would wrap to 10, and 4294967296 would wrap to 0 in 32
    // bits. A surrogate pair of escapes joins into one four-byte UTF-8 character. An escaped zero
    // is allowed although the raw byte is not, and its expected string is built by length because
    // a literal would come out empty.
    const std::vector<ReadCase> cases = {
        // Integers that fit 32 bits stay integers; wider ones are doubles and
        // never wrap into small integers.
        {"[2147483647, -2147483648, -0]", JsonValue::Array{2147483647, -2147483647 - 1, 0}},
        {"[18446744073709551626]", JsonValue::Array{18446744073709551626.0}},
        {"[4294967296]", JsonValue::Array{4294967296.0}},
        {"[1E2, 1e+2, 1e-2, -0.5, 0.0]", JsonValue::Array{100.0, 100.0, 0.01, -0.5, 0.0}},
        {"[1e308]", JsonValue::Array{1e308}},
        {"[\"\\u00e9\\ud83c\\udfb5\\/\\b\\f\\n\\r\\t\\\"\\\\\"]",
         JsonValue::Array{"\xc3\xa9\xf0\x9f\x8e\xb5/\b\f\n\r\t\"\\"}},
        {"[\"\\u0000\"]", JsonValue::Array{std::string(1, '\0')}},
        {"[\"\xf0\x9f\x8e\xb5 \xe2\x82\xac \xc3\xa9\"]",
         JsonValue::Array{"\xf0\x9f\x8e\xb5 \xe2\x82\xac \xc3\xa9"}},
        // A repeated key is kept as often as it occurs, for the room reader
        // to see.
        {"{\"k\": 1, \"j\": null, \"k\": [true, false]}",
         JsonValue::Object{{"k", 1}, {"j", ""}, {"k", JsonValue::Array{true, false}}}},
        {" \t\r\n{ } \r\n", JsonValue::Object{}},
    };
    for (const auto& c : cases) {
        const auto read = readJsonText(c.text);
        ASSERT_TRUE(read.has_value()) << c.text;
        EXPECT_EQ(*read, c.expected) << c.text;
    }
}

} // namespace
} // namespace tk::qel
