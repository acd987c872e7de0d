/*
 * Pins down how a JSON value keeps its kind, its members and its equality. Each value answers
 * through the one accessor of its own kind and gives null from the others, so the tests check a
 * pointer for null before they read through it. Objects behave as ordered lists of key and value
 * pairs: duplicate keys stay, lookup takes the first, and order counts in equality. Copies own
 * their whole tree.
 */
#include "core/storage/JsonValue.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

namespace tk::qel::core {
namespace {

using Object = JsonValue::Object;
using Array = JsonValue::Array;

TEST(JsonValueTest, EachConstructorMakesExactlyItsOwnKind) {
    const JsonValue text(std::string("abc"));
    const JsonValue literal("abc");
    const JsonValue integer(5);
    const JsonValue real(5.0);
    const JsonValue flag(true);
    const JsonValue array(Array{JsonValue(1)});
    const JsonValue object(Object{{"a", JsonValue(1)}});

    ASSERT_NE(text.asString(), nullptr);
    EXPECT_EQ(*text.asString(), "abc");
    ASSERT_NE(literal.asString(), nullptr);
    EXPECT_EQ(*literal.asString(), "abc");
    // A string literal is a pointer, and the language prefers turning a pointer into a bool over
    // building a std::string. Without a constructor that takes the literal itself, "abc" would
    // become true.
    EXPECT_EQ(literal.asBool(), nullptr);
    ASSERT_NE(integer.asInt(), nullptr);
    EXPECT_EQ(*integer.asInt(), 5);
    ASSERT_NE(real.asDouble(), nullptr);
    EXPECT_EQ(*real.asDouble(), 5.0);
    ASSERT_NE(flag.asBool(), nullptr);
    EXPECT_TRUE(*flag.asBool());
    ASSERT_NE(array.asArray(), nullptr);
    EXPECT_EQ(array.asArray()->size(), 1u);
    ASSERT_NE(object.asObject(), nullptr);
    EXPECT_EQ(object.asObject()->size(), 1u);
}

TEST(JsonValueTest, AccessorsOfAnotherKindGiveNullAndNeverConvertNumbers) {
    const JsonValue integer(5);
    const JsonValue real(5.0);
    EXPECT_EQ(integer.asDouble(), nullptr);
    EXPECT_EQ(real.asInt(), nullptr);
    EXPECT_EQ(integer.asString(), nullptr);
    EXPECT_EQ(integer.asBool(), nullptr);
    EXPECT_EQ(integer.asArray(), nullptr);
    EXPECT_EQ(integer.asObject(), nullptr);
    EXPECT_EQ(JsonValue(false).asInt(), nullptr);
}

TEST(JsonValueTest, GetPropertyIsNullOnAnythingButAnObject) {
    // The array holds the string "name" as an element, which must not be mistaken for a member
    // called "name".
    for (const auto& value : {JsonValue(Array{JsonValue("name")}), JsonValue("name"), JsonValue(1),
                              JsonValue(1.0), JsonValue(true)})
        EXPECT_EQ(value.getProperty("name"), nullptr);
}

TEST(JsonValueTest, GetPropertyFindsTheFirstMemberWithExactlyThatKey) {
    const JsonValue object(Object{
        {"other", JsonValue(0)}, {"name", JsonValue("first")}, {"name", JsonValue("second")}});
    const auto* found = object.getProperty("name");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(*found->asString(), "first");
    EXPECT_EQ(object.getProperty("Name"), nullptr);
    EXPECT_EQ(object.getProperty("name "), nullptr);
    EXPECT_EQ(object.getProperty("missing"), nullptr);
}

TEST(JsonValueTest, KeysWithEmbeddedNulAreComparedByteForByte) {
    // The length 3 is needed: built from the pointer alone, the key would end at the NUL and
    // become "a", and the lookup would then find the first member with its value 1.
    const std::string key("a\0b", 3);
    const JsonValue object(Object{{"a", JsonValue(1)}, {key, JsonValue(2)}});
    ASSERT_NE(object.getProperty(key), nullptr);
    EXPECT_EQ(*object.getProperty(key)->asInt(), 2);
}

TEST(JsonValueTest, EqualityRequiresSameKindSameContentAndSameOrder) {
    const JsonValue ab(Object{{"a", JsonValue(1)}, {"b", JsonValue(2)}});
    const JsonValue ba(Object{{"b", JsonValue(2)}, {"a", JsonValue(1)}});
    const JsonValue ab2(Object{{"a", JsonValue(1)}, {"b", JsonValue(2)}});
    // Doubles compare by value, not by bits: a NaN differs even from itself, while 0.0 equals
    // -0.0.
    const double nan = std::numeric_limits<double>::quiet_NaN();

    struct Case {
        JsonValue left;
        JsonValue right;
        bool equal;
    };
    const Case cases[] = {
        {ab, ab2, true},
        {ab, ba, false},
        {JsonValue(Array{JsonValue(1)}), JsonValue(Array{JsonValue(1), JsonValue(1)}), false},
        {JsonValue(1.0), JsonValue(1), false},
        {JsonValue("1"), JsonValue(1), false},
        {JsonValue(nan), JsonValue(nan), false},
        {JsonValue(0.0), JsonValue(-0.0), true},
        {JsonValue(true), JsonValue(true), true},
        {JsonValue(Array{}), JsonValue(Object{}), false},
        {JsonValue(Array{ab}), JsonValue(Array{ba}), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.left == c.right, c.equal);
        EXPECT_EQ(c.left != c.right, !c.equal);
    }
}

TEST(JsonValueTest, ACopyOutlivesAndEqualsItsSource) {
    // Held by pointer so the source can be destroyed before the copy is read; a copy sharing the
    // nested array or object by reference would then dangle.
    auto source = std::make_unique<JsonValue>(
        Object{{"list", JsonValue(Array{JsonValue(1), JsonValue(Object{{"k", JsonValue("v")}})})}});
    const JsonValue copy = *source;
    EXPECT_EQ(copy, *source);
    source.reset();
    const auto* list = copy.getProperty("list");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->asArray()->size(), 2u);
    EXPECT_EQ(*list->asArray()->back().getProperty("k")->asString(), "v");
}

} // namespace
} // namespace tk::qel::core
