/*
 * Pins the text form of room files in both directions: serialize turns a JsonValue tree into one
 * exact layout, and parse turns text back into a tree or into nothing. The earlier tests compare
 * written text byte for byte, the middle ones fix what parse accepts and which type each value
 * gets, and the last ones feed the output of serialize back to parse. The two directions are not
 * mirror images: doubles are cut to 15 decimals, null reads as an empty string, and a repeated key
 * is merged on writing but kept on reading.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "plugin/platform/storage/JsonSerializerAdapter.h"
#include "plugin/platform/storage/JsonTextWriter.h"

namespace tk::qel {
namespace {

using core::JsonValue;

// Takes the member list by value so that it can be moved into the JsonValue. Members stay a list
// in the order given and a key may occur twice, which the repeated-key cases rely on.
JsonValue object(JsonValue::Object members) {
    return JsonValue(std::move(members));
}

// An empty list gives an array without elements, which is written as "[]".
JsonValue array(JsonValue::Array elements) {
    return JsonValue(std::move(elements));
}

TEST(JsonSerializerAdapter, WritesTheRoomFileLayoutExactly) {
    const JsonValue roomFile = object({
        {"version", 1},
        {"uuid", "0f8a3c1e-5b7d-4e2a-9c6f-1d2e3f405162"},
        {"name", "Caf\xc3\xa9 \"Nord\" / back\\slash \xe2\x86\x92 \xf0\x9f\x8e\xb5"},
        {"width", 12.0},
        {"masterGain", static_cast<double>(-0.2f)},
        {"rt60", static_cast<double>(1e-7f)},
        {"enabled", true},
        {"muted", false},
        {"samples", array({})},
        {"extra", object({})},
        {"gestures", array({object({{"key", 60},
                                    {"trajectory", array({object({{"x", 0.5}, {"y", -0.0}}),
                                                          array({1, 2})})}})})},
    });

    // The layout uses CRLF line ends, two spaces per level and no line end after the last brace.
    // An empty array stays on one line while an empty object takes two. UTF-8 text and slashes go
    // out as they are; only the quote and the backslash are escaped here. The float -0.2f shows
    // its widened value, -0.200000002980232, and 12.0 keeps its ".0" so that it does not read back
    // as an integer.
    const std::string expected = "{\r\n"
                                 "  \"version\": 1,\r\n"
                                 "  \"uuid\": \"0f8a3c1e-5b7d-4e2a-9c6f-1d2e3f405162\",\r\n"
                                 "  \"name\": \"Caf\xc3\xa9 \\\"Nord\\\" / back\\\\slash "
                                 "\xe2\x86\x92 \xf0\x9f\x8e\xb5\",\r\n"
                                 "  \"width\": 12.0,\r\n"
                                 "  \"masterGain\": -0.200000002980232,\r\n"
                                 "  \"rt60\": 1.000000011686097e-7,\r\n"
                                 "  \"enabled\": true,\r\n"
                                 "  \"muted\": false,\r\n"
                                 "  \"samples\": [],\r\n"
                                 "  \"extra\": {\r\n"
                                 "  },\r\n"
                                 "  \"gestures\": [\r\n"
                                 "    {\r\n"
                                 "      \"key\": 60,\r\n"
                                 "      \"trajectory\": [\r\n"
                                 "        {\r\n"
                                 "          \"x\": 0.5,\r\n"
                                 "          \"y\": -0.0\r\n"
                                 "        },\r\n"
                                 "        [\r\n"
                                 "          1,\r\n"
                                 "          2\r\n"
                                 "        ]\r\n"
                                 "      ]\r\n"
                                 "    }\r\n"
                                 "  ]\r\n"
                                 "}";

    EXPECT_EQ(JsonSerializerAdapter().serialize(roomFile), expected);
}

// The closing brace of an empty object sits on its own line even at the top level, where there is
// no indentation before it.
TEST(JsonSerializerAdapter, WritesAnEmptyTopLevelObjectOnTwoLines) {
    EXPECT_EQ(JsonSerializerAdapter().serialize(object({})), "{\r\n}");
    EXPECT_EQ(JsonSerializerAdapter().serialize(array({})), "[]");
}

struct NumberCase {
    double value;
    const char* text;
};

TEST(JsonSerializerAdapter, FormatsDoublesAsTheRoomFileExpects) {
    const double inf = std::numeric_limits<double>::infinity();
    // Non-finite values become null, since JSON has no number for them. From 1e6 upwards, and at
    // 1e-5 or below, the exponent form is used: 999999.5 stays plain but 1e6 gives "1.0e6", and
    // 2.5e-5 gives "0.000025" but 1e-5 gives "1.0e-5". Both forms keep at most 15 digits after the
    // point, drop trailing zeros and leave at least one digit, so 123.456 shows the tail of its
    // binary value as 123.456000000000003.
    const std::vector<NumberCase> cases = {
        {std::numeric_limits<double>::quiet_NaN(), "null"},
        {inf, "null"},
        {-inf, "null"},
        {0.0, "0.0"},
        {-0.0, "-0.0"},
        {static_cast<double>(1e-7f), "1.000000011686097e-7"},
        {1234567.0, "1.234567e6"},
        {1e6, "1.0e6"},
        {-1e6, "-1.0e6"},
        {1e-5, "1.0e-5"},
        {1.5e-6, "1.5e-6"},
        {1e300, "1.0e300"},
        {static_cast<double>(1e-45f), "1.401298464324817e-45"},
        {12.0, "12.0"},
        {-12.0, "-12.0"},
        {48000.0, "48000.0"},
        {999999.0, "999999.0"},
        {static_cast<double>(0.2f), "0.200000002980232"},
        {static_cast<double>(-0.2f), "-0.200000002980232"},
        {0.5, "0.5"},
        {2.5e-5, "0.000025"},
        {123.456, "123.456000000000003"},
        {999999.5, "999999.5"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatJsonDouble(c.value), c.text) << "value " << c.value;
        // A bare number can be serialized on its own, although parse refuses one at the top level.
        EXPECT_EQ(JsonSerializerAdapter().serialize(JsonValue(c.value)), c.text);
    }
}

// With a=1, b=2, a=3 the output has a first, holding 3, and then b. Merging happens only on
// writing; parse hands back both entries.
TEST(JsonSerializerAdapter, WritesARepeatedKeyOnceAtItsFirstPlaceWithItsLastValue) {
    const JsonValue value = object({{"a", 1}, {"b", 2}, {"a", 3}});
    EXPECT_EQ(JsonSerializerAdapter().serialize(value), "{\r\n  \"a\": 3,\r\n  \"b\": 2\r\n}");
}

TEST(JsonSerializerAdapter, EscapesControlCharactersButNotOtherText) {
    const JsonValue value(std::string("tab\there\nline\r\x01\x1f\b\f \x7f/"));
    EXPECT_EQ(JsonSerializerAdapter().serialize(value),
              "\"tab\\there\\nline\\r\\u0001\\u001f\\b\\f \x7f/\"");
}

TEST(JsonSerializerAdapter, RefusesTopLevelScalarsBrokenAndEmptyTexts) {
    // The root must be one object or array with nothing but whitespace around it, so valid scalars
    // such as 42 and null are refused along with cut-off texts and text after the closing brace.
    for (const std::string text :
         {"", "   ", "\r\n\t ", "42", "\"text\"", "true", "null", "{", "[1, 2", "{\"a\" 1}",
          "{\"a\": }", "{\"a\": 1,, }", "{\"o\": {}} trailing text"}) {
        EXPECT_FALSE(JsonSerializerAdapter().parse(text).has_value()) << "text " << text;
    }
}

struct ParseCase {
    const char* text;
    JsonValue expected;
};

TEST(JsonSerializerAdapter, ReadsValuesAsTheRoomModelExpects) {
    // Whole numbers become int while they fit 32 bits and double beyond that: 2147483647 stays an
    // int, 2147483648 does not. A null member arrives as an empty string, and repeated keys stay
    // separate entries in text order.
    const std::vector<ParseCase> cases = {
        {R"({"a": null})", object({{"a", ""}})},
        {R"({"n": 3000000000})", object({{"n", 3e9}})},
        {R"({"n": 2147483647})", object({{"n", std::numeric_limits<int>::max()}})},
        {R"({"n": 2147483648})", object({{"n", 2147483648.0}})},
        {R"({"n": -2147483648})", object({{"n", std::numeric_limits<int>::min()}})},
        {R"({"n": -2147483649})", object({{"n", -2147483649.0}})},
        {R"({"n": -7})", object({{"n", -7}})},
        {R"({"k": 1, "k": 2})", object({{"k", 1}, {"k", 2}})},
        {R"({"k": 1, "j": true, "k": 2})", object({{"k", 1}, {"j", true}, {"k", 2}})},
        {" \r\n{\"o\": {}}\t ", object({{"o", object({})}})},
        {R"([1.5, 1e3, -0.0, 12.0])", array({1.5, 1000.0, -0.0, 12.0})},
        {R"(["\u00e9\n", "/\/"])", array({"\xc3\xa9\n", "//"})},
    };
    for (const auto& c : cases) {
        const auto parsed = JsonSerializerAdapter().parse(c.text);
        ASSERT_TRUE(parsed.has_value()) << c.text;
        EXPECT_EQ(*parsed, c.expected) << c.text;
    }
    // Comparing doubles treats -0.0 and 0.0 as equal, so the table above cannot show a lost sign;
    // the sign bit is read directly.
    const auto negativeZero = JsonSerializerAdapter().parse("[-0.0]");
    ASSERT_TRUE(negativeZero.has_value());
    EXPECT_TRUE(std::signbit(*negativeZero->asArray()->front().asDouble()));
}

// Doubles are left out because writing cuts them to 15 decimals, so a full-precision value may
// come back slightly different.
TEST(JsonSerializerAdapter, ReadsBackWhatItWroteForEveryKindButDoubles) {
    const JsonValue value = object({
        {"text", "quote \" backslash \\ slash / tab \t \xc3\xa9 \xf0\x9f\x8e\xb5 \x01"},
        {"empty", ""},
        {"ints", array({0, -1, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()})},
        {"flags", array({true, false})},
        {"nested",
         object({{"list", array({array({}), object({}), object({{"deep", array({1})}})})}})},
    });
    const JsonSerializerAdapter serializer;
    const auto parsed = serializer.parse(serializer.serialize(value));
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(*parsed, value);
}

TEST(JsonSerializerAdapter, KeepsDoublesAsDoublesIncludingWholeOnes) {
    const JsonSerializerAdapter serializer;
    const auto parsed = serializer.parse(serializer.serialize(array({12.0, 0.5, 1e6, -3.0})));
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(*parsed, array({12.0, 0.5, 1e6, -3.0}));
    // The written text rounds after 15 decimals, so 0.1234567890123456789 comes back as exactly
    // the double 0.123456789012346.
    const auto cut = serializer.parse(serializer.serialize(array({0.1234567890123456789})));
    ASSERT_TRUE(cut.has_value());
    EXPECT_EQ(*cut->asArray()->front().asDouble(), 0.123456789012346);
}

// Every float of the model goes through room.json as a double; it must come
// back bit for bit, the sign of zero included, or cache names would change.
TEST(JsonSerializerAdapter, CarriesEveryFloatThroughTheTextBitForBit) {
    // Hand-picked edges: both zeros, the largest finite float, the smallest normal and the
    // smallest subnormal one, and neighbours of the points where the notation changes. For
    // 1.0000001e-5f the plain form still leaves 11 significant digits, and 9 are enough to
    // identify a float.
    std::vector<float> floats = {0.0f,          -0.0f,      1e-7f,         0.1f,
                                 0.2f,          1e6f,       999999.94f,    1e-5f,
                                 1.0000001e-5f, 123456.79f, 3.4028235e38f, 1.17549435e-38f,
                                 1e-45f,        -48000.0f,  0.99999994f};
    std::mt19937 random(20240611u);
    std::uniform_int_distribution<std::uint32_t> bits;
    // Random bit patterns spread over all exponents, which a uniform range of values would not do.
    // Infinities and NaNs are skipped because they are written as null and would not come back as
    // numbers.
    while (floats.size() < 20000) {
        const std::uint32_t word = bits(random);
        float f;
        std::memcpy(&f, &word, sizeof f);
        if (std::isfinite(f))
            floats.push_back(f);
    }
    // Few random patterns fall between 1e-5 and 1e6, so these draws add many values written in
    // plain notation, where the cut at 15 decimals matters.
    std::uniform_real_distribution<float> roomRange(-100.0f, 100.0f);
    for (int i = 0; i < 5000; ++i)
        floats.push_back(roomRange(random));

    JsonValue::Array elements;
    for (const float f : floats)
        elements.emplace_back(static_cast<double>(f));
    const JsonSerializerAdapter serializer;
    const auto parsed = serializer.parse(serializer.serialize(JsonValue(elements)));
    ASSERT_TRUE(parsed.has_value());
    const auto* values = parsed->asArray();
    ASSERT_NE(values, nullptr);
    ASSERT_EQ(values->size(), floats.size());
    for (std::size_t i = 0; i < floats.size(); ++i) {
        const auto* number = (*values)[i].asDouble();
        ASSERT_NE(number, nullptr) << "index " << i;
        // The parsed double may differ from the widened float in its last digits; rounding to the
        // nearest float must remove that difference.
        const float back = static_cast<float>(*number);
        std::uint32_t expectedBits;
        std::uint32_t actualBits;
        // Bits are compared instead of values because == would accept 0.0 in place of -0.0.
        std::memcpy(&expectedBits, &floats[i], sizeof expectedBits);
        std::memcpy(&actualBits, &back, sizeof actualBits);
        ASSERT_EQ(actualBits, expectedBits) << "float " << floats[i] << " written as "
                                            << formatJsonDouble(static_cast<double>(floats[i]));
    }
}

} // namespace
} // namespace tk::qel
