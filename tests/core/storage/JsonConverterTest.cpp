/*
 * Checks the conversion between a room's state and its JSON tree in both directions. A fake
 * serializer stands in for real text, so the reading cases build a tree by hand, register it as
 * what a fixed text parses to, and judge the record that comes back. The writing cases hand a
 * record to the converter and compare the tree the serializer last received. Round trips feed the
 * written text straight back into the same converter. The reading cases pin down, member by
 * member, whether a bad value is clamped, replaced by a default, left absent, or costs its whole
 * element, and when the record is flagged as repaired.
 */
#include "core/curves/Curves.h"
#include "core/factory/IModelFactory.h"
#include "core/model/gesture/GestureSettings.h"
#include "core/model/room/RoomSettings.h"
#include "core/storage/IJsonConverter.h"
#include "core/storage/IJsonSerializer.h"
#include "support/FloatBits.h"
#include "support/core/SettingValuesOfTheirOwn.h"
#include "support/platform/FakeJsonSerializer.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace tk::qel::core {
namespace {

using Array = JsonValue::Array;
using Object = JsonValue::Object;
using test::FakeJsonSerializer;

// Widening a float to double is exact but does not give back the decimal: 0.2f becomes about
// 0.200000003, which is not the double 0.2. Expected trees therefore go through here wherever the
// value has no exact float form.
JsonValue number(float value) {
    return JsonValue(static_cast<double>(value));
}

// An object with the required gesture members plus `extra`.
JsonValue gestureElement(Object extra = {}, const char* name = "g", int key = 60) {
    // The required members go in first. An extra member that repeats "name" or "midiNote" thus
    // becomes a later duplicate, and the reader keeps the earlier value; the repeated gesture key
    // case further down depends on this order.
    Object members{{"name", JsonValue(name)}, {"midiNote", JsonValue(key)}};
    for (auto& member : extra)
        members.push_back(std::move(member));
    return members;
}

// The coordinates are JSON values rather than floats so that a case can pass one of the wrong
// kind, such as the string "0" for x.
JsonValue point(JsonValue x, JsonValue y, JsonValue z) {
    return Object{{"x", std::move(x)}, {"y", std::move(y)}, {"z", std::move(z)}};
}

// Position and both handles share one point, which lies inside the room as long as x is between -1
// and 1, so nothing is clamped on reading. The two flags differ so that a reader mixing them up
// would be noticed.
JsonValue nodeElement(float x) {
    return Object{{"position", point(number(x), 0.0, -0.5)},
                  {"handleIn", point(number(x), 0.0, -0.5)},
                  {"handleOut", point(number(x), 0.0, -0.5)},
                  {"handleInCustomised", JsonValue(true)},
                  {"handleOutCustomised", JsonValue(false)}};
}

// Holds one converter and a way to look into the serializer it works with. GoogleTest builds a new
// fixture for each test, so registered parse results do not carry over from one test to the next.
class JsonConverterTest : public ::testing::Test {
protected:
    JsonConverterTest() {
        auto owned = std::make_unique<FakeJsonSerializer>();
        // The plain pointer has to be taken before the move below, which leaves `owned` null.
        serializer = owned.get();
        converter = modelFactory().createJsonConverter(std::move(owned));
    }

    // Reads a parsed tree as if it came from text.
    RoomState read(const JsonValue& root) {
        // The text is only a lookup key and its content does not matter. A test may call this many
        // times: each call registers its tree under the same key before reading it.
        serializer->setParseResult("text", root);
        auto state = converter->fromJson("text");
        // The ASSERT macros return without a value and so cannot be used in a function that
        // returns a record. The check is an EXPECT, and the fallback to a default record keeps a
        // failed read from dereferencing an empty optional.
        EXPECT_TRUE(state.has_value());
        return state.value_or(RoomState{});
    }

    // The one gesture a tree holding one gesture element reads as; a default
    // record when it was skipped.
    std::optional<GestureData> readGesture(const JsonValue& element) {
        // The result is empty both when the gesture list is absent and when the element was
        // skipped, so a caller has to test it before use. Tests that need to tell those two apart
        // call read() and look at the list itself.
        const auto state = read(Object{{"gestures", Array{element}}});
        if (!state.gestures || state.gestures->empty())
            return std::nullopt;
        return state.gestures->front();
    }

    // Does not own the serializer: the converter does, and the pointer is valid only while the
    // converter lives.
    FakeJsonSerializer* serializer = nullptr;
    std::unique_ptr<IJsonConverter> converter;
};

TEST_F(JsonConverterTest, AnEmptyStateIsWrittenWithEveryKeyInOrderAndTheDefaults) {
    // All scalar fields of this record are absent. The writer puts the default in place of an
    // absent field, so the tree below is complete although nothing was set.
    converter->toJson(RoomState{});
    // The acoustics go through number() because 0.2f and 0.4f widen to something other than the
    // doubles 0.2 and 0.4. The sizes and the gain are exact in both widths and can be given
    // directly.
    const JsonValue expected(Object{
        {"name", JsonValue("")},
        {"size", Object{{"width", JsonValue(12.0)},
                        {"height", JsonValue(12.0)},
                        {"depth", JsonValue(12.0)}}},
        {"masterGain", JsonValue(0.0)},
        {"acoustics", Object{{"absorption", number(0.2f)},
                             {"hfDamping", number(0.4f)},
                             {"scattering", number(0.5f)},
                             {"rt60", number(1.5f)}}},
        {"samples", Array{}},
        {"gestures", Array{}},
    });
    // Stops the test here if nothing was serialized, since the lines below dereference the result.
    ASSERT_TRUE(serializer->lastSerialized().has_value());
    EXPECT_EQ(*serializer->lastSerialized(), expected);
    // The acoustics are the floats widened, not the decimals.
    EXPECT_NE(*serializer->lastSerialized()
                   ->getProperty("acoustics")
                   ->getProperty("absorption")
                   ->asDouble(),
              0.2);
}

TEST_F(JsonConverterTest, ASampleAndAGestureAreWrittenWithEveryKeyInOrder) {
    RoomState state;
    // The sample's members are in the order name, rate, stored name, channels, whereas the written
    // object starts with the stored name under "uuid".
    state.samples = {Sample{"bee.wav", 48000.0f, "u.wav", 2}};
    GestureData gesture;
    gesture.name = "g";
    gesture.key = 61;
    gesture.soundfile = "u.wav";
    // Five different values in the order gain, low, mid, high, send, so that two swapped
    // parameters would show up in the written tree.
    gesture.mix = {1.0f, 2.0f, 3.0f, 4.0f, 5.0f};
    // Nine different coordinates, again to expose a swap. Most lie beyond what the reader keeps (1
    // for a position, 4 for a handle), and they are expected unchanged in the tree because the
    // writer does not clamp.
    gesture.trajectory = {TrajectoryNode{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, true, false}};
    state.gestures = std::vector<GestureData>{gesture};
    converter->toJson(state);

    const JsonValue expectedSample(Object{{"uuid", JsonValue("u.wav")},
                                          {"name", JsonValue("bee.wav")},
                                          {"sampleRate", JsonValue(48000.0)},
                                          {"numChannels", JsonValue(2)}});
    // Number kinds matter as well as values. The key is written as an integer because the reader
    // skips a gesture whose key is a double, even 60.0; likewise a channel count written as 2.0
    // would read back as 1. The members not set above, from the colour to the render options,
    // appear with the defaults of the record.
    const JsonValue expectedGesture(Object{
        {"name", JsonValue("g")},
        {"midiNote", JsonValue(61)},
        {"soundfile", JsonValue("u.wav")},
        {"color", JsonValue("ff9e9e9e")},
        {"trimStart", JsonValue(0.0)},
        {"trimEnd", JsonValue(1.0)},
        {"fadeIn", JsonValue(0.0)},
        {"fadeOut", JsonValue(0.0)},
        {"gain", JsonValue(1.0)},
        {"low", JsonValue(2.0)},
        {"mid", JsonValue(3.0)},
        {"high", JsonValue(4.0)},
        {"send", JsonValue(5.0)},
        {"trajectory", Array{Object{{"position", point(1.0, 2.0, 3.0)},
                                    {"handleIn", point(4.0, 5.0, 6.0)},
                                    {"handleOut", point(7.0, 8.0, 9.0)},
                                    {"handleInCustomised", JsonValue(true)},
                                    {"handleOutCustomised", JsonValue(false)}}}},
        {"motion", Array{Object{{"time", JsonValue(0.0)}, {"position", JsonValue(0.0)}},
                         Object{{"time", JsonValue(1.0)}, {"position", JsonValue(1.0)}}}},
        {"stereoWidth", Array{Object{{"time", JsonValue(0.0)}, {"width", JsonValue(0.0)}},
                              Object{{"time", JsonValue(1.0)}, {"width", JsonValue(0.0)}}}},
        {"renderOptions", Object{{"direct", JsonValue(true)},
                                 {"firstOrderReflections", JsonValue(true)},
                                 {"secondOrderReflections", JsonValue(true)},
                                 {"thirdOrderReflections", JsonValue(false)},
                                 {"fourthOrderReflections", JsonValue(false)},
                                 {"doppler", JsonValue(100.0)}}},
    });
    const auto written = serializer->lastSerialized();
    ASSERT_TRUE(written.has_value());
    EXPECT_EQ(*written->getProperty("samples"), JsonValue(Array{expectedSample}));
    EXPECT_EQ(*written->getProperty("gestures"), JsonValue(Array{expectedGesture}));
}

// Every setting at a value of its own, walking the declarations (so that a
// setting declared later round-trips too), then awkward numbers: negative
// zero, tiny and rounded floats, range ends.
RoomState awkwardState() {
    // No scalar may stay absent in this record. The writer would fill in the default, and the
    // round trip would then return a value where the original had none, so the two would differ.
    // The same holds for the gesture list, which is written as an empty array when absent and read
    // back as present.
    auto state = test::recordOfOwnValues<RoomState>(kRoomSettings);
    // The quote and the backslash must be escaped in JSON text, the slash may be, and the umlaut
    // lies outside ASCII.
    state.name = "Räum \"x\" \\ /";
    // 1 and 30 are the two ends of the range the reader accepts for a size; the cases further down
    // show 0.9 and 30.01 refused.
    state.width = 1.0f;
    state.height = 30.0f;
    state.depth = 2.2f;
    // Negative zero compares equal to zero, so a lost sign passes an ordinary comparison. It takes
    // the comparison of bits in the round trip to notice it.
    state.masterGain = -0.0f;
    state.absorption = -0.0f;
    state.hfDamping = 1e-7f;
    state.scattering = 0.1f;
    // The lowest reverberation time the reader accepts, so it also checks that the bound itself is
    // included after widening and narrowing.
    state.rt60 = 0.1f;
    state.samples = {Sample{"a.wav", 44100.0f, "x.wav", 1}, Sample{"b.aif", 1e-7f, "y.wav", 2}};
    auto gesture = test::recordOfOwnValues<GestureData>(kGestureSettings);
    gesture.name = "";
    // This gesture takes the lowest key and the second one the highest, 127. They must differ in
    // any case, since the reader skips a second gesture on a key it has already read.
    gesture.key = 0;
    gesture.setMixValue(MixParameter::Gain, -0.0f);
    gesture.setMixValue(MixParameter::Low, 12.0f);
    gesture.setMixValue(MixParameter::Mid, 0.1f);
    gesture.setMixValue(MixParameter::High, 1e-7f);
    // Rounds to the negative float closest to zero, a denormal. It is still inside the range of
    // the send, which runs from -96 to 0, so it must come back as it is and not as zero.
    gesture.setMixValue(MixParameter::Send, -1e-45f);
    // Position coordinates have to stay within 1 of the centre and handle coordinates within 4, or
    // the reader would clamp them and the round trip would fail. 3.9999998f is the float just
    // below 4, so a clamp that rounded it up to the bound would be caught.
    gesture.trajectory = {
        TrajectoryNode{{-0.0f, 1e-7f, 0.1f},
                       {4.0f, -0.0f, 0.0f},
                       {3.9999998f, -4.0f, std::numeric_limits<float>::denorm_min()},
                       true,
                       false}};
    gesture.motion = {{-0.0f, -0.0f}, {0.1f, 1e-7f}, {1.0f, 1.0f}};
    gesture.stereoWidth = {{-0.0f, -0.0f}, {1.0f, -180.0f}};
    gesture.soundfile = "x.wav";
    gesture.color = "";
    gesture.trimStart = -0.0f;
    // The largest float below 1. It tells a value that was kept from one that was rounded to the
    // end of the range.
    gesture.trimEnd = 0.99999994f;
    gesture.fadeIn = 1e-7f;
    gesture.fadeOut = 0.1f;
    // The flags are the walk's: each turned over.
    gesture.renderOptions.doppler = -0.0f;
    GestureData second;
    second.name = "second";
    second.key = 127;
    // An emptied list must be written as an empty array. Were the member left out instead, the
    // reader would put the initial two-node curve in its place, and the gesture would come back
    // with nodes it did not have.
    second.motion.clear();
    second.stereoWidth.clear();
    state.gestures = std::vector<GestureData>{gesture, second};
    return state;
}

TEST_F(JsonConverterTest, AStateInsideTheReadersRangesRoundTripsBitForBit) {
    const auto state = awkwardState();
    // The text from the writer goes directly into the reader, so this holds only for values both
    // sides leave alone: one field outside its range would come back absent or clamped.
    const auto back = converter->fromJson(converter->toJson(state));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, state);
    // The comparison above treats -0.0f and 0.0f as equal; this one compares the stored bits and
    // so covers the sign of zero too.
    EXPECT_EQ(test::floatBits(*back), test::floatBits(state));
}

TEST_F(JsonConverterTest, ValuesOutsideTheReadersRangesAreWrittenButReadBackAbsent) {
    RoomState state;
    // The three values miss their ranges on different sides: the width is below 1, the
    // reverberation time above 10 and the absorption just below 0.
    state.width = 0.5f;
    state.rt60 = 1e6f;
    state.absorption = -0.01f;
    const auto written = converter->toJson(state);
    // The writer passes on what the record holds; judging the range is left to the reader.
    EXPECT_EQ(*serializer->lastSerialized()->getProperty("size")->getProperty("width")->asDouble(),
              0.5);
    const auto back = converter->fromJson(written);
    ASSERT_TRUE(back.has_value());
    EXPECT_FALSE(back->width.has_value());
    EXPECT_FALSE(back->rt60.has_value());
    EXPECT_FALSE(back->absorption.has_value());
    // The height was not set above. It was written as the default 12 and reads back as a present
    // value, which also shows that a refused width does not take its neighbours with it.
    EXPECT_EQ(back->height, 12.0f);
}

TEST_F(JsonConverterTest, TextThatDoesNotParseGivesNothing) {
    // The result is an empty optional, which a caller can tell from a room without content: that
    // one is a record whose fields are absent.
    EXPECT_FALSE(converter->fromJson("{").has_value());
    EXPECT_FALSE(converter->fromJson("").has_value());
}

// An empty file or `[1,2,3]` must never be taken for an empty room, which the
// next save would write over the file.
TEST_F(JsonConverterTest, AParsedValueThatIsNotAnObjectIsNoRoom) {
    // An empty array and an empty string are included because they are the roots most easily
    // confused with an empty object.
    for (const auto& root : {JsonValue(Array{}), JsonValue(Array{JsonValue(1), JsonValue(2)}),
                             JsonValue("x"), JsonValue(""), JsonValue(3)}) {
        serializer->setParseResult("text", root);
        EXPECT_FALSE(converter->fromJson("text").has_value());
    }
    // The counterpart: an object without members is accepted as a room and leaves the record as it
    // was constructed.
    EXPECT_EQ(read(JsonValue(Object{})), RoomState{});
}

// The reader's leniency for the room's scalar fields: one member per case,
// in its group ("size", "acoustics" or the top level).
TEST_F(JsonConverterTest, RoomScalarsAreTakenOnlyWhenNumbersInRange) {
    using Field = std::optional<float> RoomState::*;
    // An empty `group` places the member at the top level. `field` is a pointer to the member that
    // should receive the value, so that one loop can serve all the fields.
    struct Case {
        const char* group;
        const char* key;
        std::optional<JsonValue> value; // none: the member is missing
        Field field;
        std::optional<float> expected;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Two policies meet here. A size or an acoustic value outside its range is dropped and the
    // field left absent, so a width of 30.01 gives nothing, while the master gain is clamped to
    // -24..12, so 1e30 and even infinity give 12. NaN has no nearest bound and is left absent
    // under both. Ranges are judged after narrowing to float: as a double, 0.1 is slightly smaller
    // than 0.1f, yet it is accepted as a reverberation time.
    const Case cases[] = {
        {"size", "width", JsonValue(30), &RoomState::width, 30.0f},
        {"size", "width", JsonValue(1.0), &RoomState::width, 1.0f},
        {"size", "width", JsonValue(30.000000001), &RoomState::width, 30.0f}, // rounds to 30.0f
        {"size", "width", JsonValue(30.01), &RoomState::width, std::nullopt},
        {"size", "width", JsonValue(0.9), &RoomState::width, std::nullopt},
        {"size", "width", JsonValue(0), &RoomState::width, std::nullopt},
        {"size", "width", JsonValue("12"), &RoomState::width, std::nullopt},
        {"size", "width", JsonValue(true), &RoomState::width, std::nullopt},
        {"size", "width", JsonValue(nan), &RoomState::width, std::nullopt},
        {"size", "width", JsonValue(1e300), &RoomState::width, std::nullopt},
        {"size", "width", std::nullopt, &RoomState::width, std::nullopt},
        {"size", "height", JsonValue(0.9), &RoomState::height, std::nullopt},
        {"size", "height", JsonValue(8.5), &RoomState::height, 8.5f},
        {"size", "depth", JsonValue("25"), &RoomState::depth, std::nullopt},
        {"size", "depth", JsonValue(25), &RoomState::depth, 25.0f},
        {"", "masterGain", JsonValue(-100.5), &RoomState::masterGain, -24.0f},
        {"", "masterGain", JsonValue(1e6), &RoomState::masterGain, 12.0f},
        {"", "masterGain", JsonValue(1e30), &RoomState::masterGain, 12.0f},
        {"", "masterGain", JsonValue(-1e300), &RoomState::masterGain, -24.0f},
        {"", "masterGain", JsonValue(inf), &RoomState::masterGain, 12.0f},
        {"", "masterGain", JsonValue(nan), &RoomState::masterGain, std::nullopt},
        {"", "masterGain", JsonValue(3), &RoomState::masterGain, 3.0f},
        {"", "masterGain", JsonValue("0"), &RoomState::masterGain, std::nullopt},
        {"", "masterGain", std::nullopt, &RoomState::masterGain, std::nullopt},
        {"acoustics", "absorption", JsonValue(-0.01), &RoomState::absorption, std::nullopt},
        {"acoustics", "absorption", JsonValue(0), &RoomState::absorption, 0.0f},
        {"acoustics", "absorption", JsonValue(1), &RoomState::absorption, 1.0f},
        {"acoustics", "absorption", JsonValue(1.01), &RoomState::absorption, std::nullopt},
        {"acoustics", "hfDamping", JsonValue(0.4), &RoomState::hfDamping, 0.4f},
        {"acoustics", "hfDamping", JsonValue(Array{}), &RoomState::hfDamping, std::nullopt},
        {"acoustics", "scattering", JsonValue(-1), &RoomState::scattering, std::nullopt},
        {"acoustics", "scattering", JsonValue(0.5), &RoomState::scattering, 0.5f},
        {"acoustics", "rt60", number(0.1f), &RoomState::rt60, 0.1f},
        {"acoustics", "rt60", JsonValue(0.1), &RoomState::rt60, 0.1f}, // narrows to 0.1f
        {"acoustics", "rt60", JsonValue(0.09), &RoomState::rt60, std::nullopt},
        {"acoustics", "rt60", JsonValue(10), &RoomState::rt60, 10.0f},
        {"acoustics", "rt60", JsonValue(10.5), &RoomState::rt60, std::nullopt},
        {"acoustics", "rt60", JsonValue(false), &RoomState::rt60, std::nullopt},
    };
    // Needed for the second half of each check: the seven fields a case does not name must stay
    // absent, so a value that landed in the wrong field is noticed. A scalar added to the cases
    // belongs in this list as well.
    const Field allFields[] = {&RoomState::width,      &RoomState::height,
                               &RoomState::depth,      &RoomState::masterGain,
                               &RoomState::absorption, &RoomState::hfDamping,
                               &RoomState::scattering, &RoomState::rt60};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.group) + "." + c.key);
        Object members;
        // When the member is missing its group is still there, as an empty object. This is a
        // different case from a group that is missing or of another kind.
        if (c.value)
            members.emplace_back(c.key, *c.value);
        const JsonValue root = std::string(c.group).empty()
                                   ? JsonValue(std::move(members))
                                   : JsonValue(Object{{c.group, JsonValue(std::move(members))}});
        const auto state = read(root);
        EXPECT_EQ(state.*c.field, c.expected);
        for (auto other : allFields) {
            if (other != c.field) {
                EXPECT_FALSE((state.*other).has_value());
            }
        }
    }
}

TEST_F(JsonConverterTest, EachSizeMemberIsJudgedOnItsOwn) {
    // One good value, one below the minimum of 1 and one of the wrong kind: only the first
    // survives, and the other two do not spoil it.
    const auto state = read(Object{
        {"size",
         Object{{"width", JsonValue(30)}, {"height", JsonValue(0.9)}, {"depth", JsonValue("3")}}}});
    EXPECT_EQ(state.width, 30.0f);
    EXPECT_FALSE(state.height.has_value());
    EXPECT_FALSE(state.depth.has_value());
}

TEST_F(JsonConverterTest, ASizeOrAcousticsThatIsNotAnObjectMakesItsFieldsAbsent) {
    const auto state = read(Object{{"size", Array{JsonValue(5), JsonValue(5), JsonValue(5)}},
                                   {"acoustics", JsonValue(0.5)}});
    RoomState expected;
    // The flag is the only difference from a default record, so the comparison covers all the
    // fields at once: nothing was read from either group, and the reader noted the loss.
    expected.repaired = true;
    EXPECT_EQ(state, expected);
}

TEST_F(JsonConverterTest, TheNameIsTakenWhenAStringOfAnyLength) {
    // An empty name counts as present and is not the same as an absent one, which is what a name
    // of another kind gives below.
    EXPECT_EQ(read(Object{{"name", JsonValue("")}}).name, std::string());
    EXPECT_EQ(read(Object{{"name", JsonValue(std::string(300, 'n'))}}).name, std::string(300, 'n'));
    EXPECT_FALSE(read(Object{{"name", JsonValue(5)}}).name.has_value());
}

TEST_F(JsonConverterTest, TheFirstOfTwoMembersWithTheSameKeyCounts) {
    // An object is a list of pairs here and can hold the same key twice, so the order in which
    // they are written decides the result.
    EXPECT_EQ(read(Object{{"name", JsonValue("first")}, {"name", JsonValue("second")}}).name,
              "first");
}

TEST_F(JsonConverterTest, SamplesAreReadLenientlyAndUnsafeStoredNamesAreDropped) {
    struct Case {
        const char* label;
        JsonValue element;
        std::optional<Sample> expected; // none: skipped
    };
    // The stored name and the display name are required; without either the sample is skipped. The
    // other two have fallbacks: a rate that is no number becomes 0, and a channel count that is no
    // integer, 2.0 included, becomes 1. The stored name must be a plain file name, so separators
    // of either kind, the dot names and an embedded NUL are refused. The NUL case passes its
    // length explicitly, because a string built from the literal alone would end at "a".
    const Case cases[] = {
        {"complete",
         Object{{"uuid", JsonValue("u.wav")},
                {"name", JsonValue("bee.wav")},
                {"sampleRate", JsonValue(48000)},
                {"numChannels", JsonValue(2)}},
         Sample{"bee.wav", 48000.0f, "u.wav", 2}},
        {"channels as a double",
         Object{{"uuid", JsonValue("u.wav")},
                {"name", JsonValue("n")},
                {"numChannels", JsonValue(2.0)}},
         Sample{"n", 0.0f, "u.wav", 1}},
        {"rate as a string",
         Object{{"uuid", JsonValue("u.wav")},
                {"name", JsonValue("n")},
                {"sampleRate", JsonValue("48000")}},
         Sample{"n", 0.0f, "u.wav", 1}},
        {"rate as a double",
         Object{{"name", JsonValue("n")},
                {"uuid", JsonValue("u.wav")},
                {"sampleRate", JsonValue(44100.0)}},
         Sample{"n", 44100.0f, "u.wav", 1}},
        {"no uuid", Object{{"name", JsonValue("n")}}, std::nullopt},
        {"uuid not a string", Object{{"uuid", JsonValue(7)}, {"name", JsonValue("n")}},
         std::nullopt},
        {"no name", Object{{"uuid", JsonValue("u.wav")}}, std::nullopt},
        {"not an object", JsonValue("u.wav"), std::nullopt},
        {"uuid empty", Object{{"uuid", JsonValue("")}, {"name", JsonValue("n")}}, std::nullopt},
        {"uuid ..", Object{{"uuid", JsonValue("..")}, {"name", JsonValue("n")}}, std::nullopt},
        {"uuid .", Object{{"uuid", JsonValue(".")}, {"name", JsonValue("n")}}, std::nullopt},
        {"uuid with a path", Object{{"uuid", JsonValue("../../x.wav")}, {"name", JsonValue("n")}},
         std::nullopt},
        {"uuid absolute", Object{{"uuid", JsonValue("/etc/passwd")}, {"name", JsonValue("n")}},
         std::nullopt},
        {"uuid with a backslash", Object{{"uuid", JsonValue("a\\b.wav")}, {"name", JsonValue("n")}},
         std::nullopt},
        {"uuid with NUL",
         Object{{"uuid", JsonValue(std::string("a\0b", 3))}, {"name", JsonValue("n")}},
         std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const auto state = read(Object{{"samples", Array{c.element}}});
        if (c.expected) {
            // The size is asserted first because the next line indexes the list.
            ASSERT_EQ(state.samples.size(), 1u);
            EXPECT_EQ(state.samples[0], *c.expected);
        } else {
            EXPECT_TRUE(state.samples.empty());
        }
    }
}

TEST_F(JsonConverterTest, SkippedSamplesLeaveTheOthersInOrder) {
    const auto state = read(Object{
        {"samples", Array{
                        Object{{"uuid", JsonValue("1.wav")}, {"name", JsonValue("a")}},
                        JsonValue(5),
                        Object{{"uuid", JsonValue("2.wav")}, {"name", JsonValue("b")}},
                        Object{{"uuid", JsonValue("2.wav")}, {"name", JsonValue("duplicate")}},
                    }}});
    // Only the number is skipped. Two samples with the same stored name are both kept, in contrast
    // to gestures, where the second on a key is dropped.
    ASSERT_EQ(state.samples.size(), 3u);
    EXPECT_EQ(state.samples[0].uuid, "1.wav");
    EXPECT_EQ(state.samples[1].uuid, "2.wav");
    EXPECT_EQ(state.samples[2].name, "duplicate");
    // The sample list is not optional in the record, so a member of another kind shows as an empty
    // list rather than an absent one.
    EXPECT_TRUE(read(Object{{"samples", JsonValue("x")}}).samples.empty());
}

TEST_F(JsonConverterTest, GesturesWithoutAStringNameOrAnIntegerKeyInRangeAreSkipped) {
    struct Case {
        const char* label;
        JsonValue element;
        bool accepted;
    };
    // The accepted keys are the integers from 0 to 127. A double is refused even when its value is
    // whole, and no key is clamped: 128 costs the gesture instead of moving it onto 127, where
    // another might already be.
    const Case cases[] = {
        {"name and key", gestureElement(), true},
        {"empty name and key 0", gestureElement({}, "", 0), true},
        {"key 127", gestureElement({}, "g", 127), true},
        {"key 128", gestureElement({}, "g", 128), false},
        {"key -1", gestureElement({}, "g", -1), false},
        {"key as a double", Object{{"name", JsonValue("g")}, {"midiNote", JsonValue(60.0)}}, false},
        {"key as a string", Object{{"name", JsonValue("g")}, {"midiNote", JsonValue("60")}}, false},
        {"no key", Object{{"name", JsonValue("g")}}, false},
        {"no name", Object{{"midiNote", JsonValue(60)}}, false},
        {"name not a string", Object{{"name", JsonValue(1)}, {"midiNote", JsonValue(60)}}, false},
        {"not an object", JsonValue(Array{JsonValue("g"), JsonValue(60)}), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(readGesture(c.element).has_value(), c.accepted) << c.label;
}

TEST_F(JsonConverterTest, ASecondGestureOnAKeyAlreadyReadIsSkipped) {
    // The duplicate and the key out of range are placed between good gestures to show that a
    // skipped element does not end the reading: "third" is still found after both.
    const auto state = read(Object{{"gestures", Array{
                                                    gestureElement({}, "first", 60),
                                                    gestureElement({}, "other", 61),
                                                    gestureElement({}, "second on 60", 60),
                                                    gestureElement({}, "skipped on 200", 200),
                                                    gestureElement({}, "third", 62),
                                                }}});
    ASSERT_TRUE(state.gestures.has_value());
    std::vector<std::string> names;
    for (const auto& gesture : *state.gestures)
        names.push_back(gesture.name);
    EXPECT_EQ(names, (std::vector<std::string>{"first", "other", "third"}));
}

TEST_F(JsonConverterTest, GesturesAreAbsentUnlessAnArray) {
    // The optional keeps two situations apart: no usable list in the text, and a list that holds
    // nothing.
    EXPECT_FALSE(read(Object{}).gestures.has_value());
    EXPECT_FALSE(read(Object{{"gestures", Object{}}}).gestures.has_value());
    EXPECT_FALSE(read(Object{{"gestures", JsonValue(0)}}).gestures.has_value());
    const auto empty = read(Object{{"gestures", Array{}}});
    ASSERT_TRUE(empty.gestures.has_value());
    EXPECT_TRUE(empty.gestures->empty());
    // An array whose elements were all skipped counts as present and empty, not as absent.
    const auto allSkipped = read(Object{{"gestures", Array{JsonValue(1)}}});
    ASSERT_TRUE(allSkipped.gestures.has_value());
    EXPECT_TRUE(allSkipped.gestures->empty());
}

TEST_F(JsonConverterTest, AMinimalGestureReadsAsTheDefaults) {
    const auto gesture = readGesture(gestureElement({}, "g", 60));
    ASSERT_TRUE(gesture.has_value());
    // The expected record comes from the constructor of GestureData, so the defaults of the reader
    // and those of the model are held to the same values.
    GestureData expected;
    expected.name = "g";
    expected.key = 60;
    EXPECT_EQ(*gesture, expected);
}

// The reader's leniency for a gesture's scalar members: each case adds one
// member to a minimal gesture and says what the read field holds.
TEST_F(JsonConverterTest, GestureScalarsAreTakenWhenOfTheRightKindAndClampedToTheirControls) {
    using Read = std::function<JsonValue(const GestureData&)>;
    // Each reader turns its field into a JSON value, so float fields, mix parameters and strings
    // can share one column of expected results. The mix needs its own helper because its values
    // are reached by parameter and not by a member pointer.
    const auto field = [](float GestureData::*member) -> Read {
        return [member](const GestureData& g) { return number(g.*member); };
    };
    const auto mix = [](MixParameter parameter) -> Read {
        return [parameter](const GestureData& g) { return number(g.getMixValue(parameter)); };
    };
    const Read soundfile = [](const GestureData& g) { return JsonValue(g.soundfile); };
    const Read color = [](const GestureData& g) { return JsonValue(g.color); };
    struct Case {
        const char* key;
        JsonValue value;
        Read read;
        JsonValue expected;
    };
    // A number out of range is clamped, and a value of the wrong kind leaves the default. The two
    // can look alike, so compare the pairs: a trim start of -5 gives 0 by clamping, while the
    // string "0.5" gives 0 because it is ignored. Gain runs from -24 to 12, the three bands from
    // -12 to 12, the send from -96 to 0. A sound file name that is not a plain file name becomes
    // empty, but the gesture is kept. A colour is taken as any string, readable as a colour or
    // not.
    const Case cases[] = {
        {"trimStart", JsonValue(-5.0), field(&GestureData::trimStart), JsonValue(0.0)},
        {"trimStart", JsonValue(1), field(&GestureData::trimStart), JsonValue(1.0)},
        {"trimStart", JsonValue("0.5"), field(&GestureData::trimStart), JsonValue(0.0)},
        {"trimEnd", JsonValue(7.0), field(&GestureData::trimEnd), JsonValue(1.0)},
        {"trimEnd", JsonValue(true), field(&GestureData::trimEnd), JsonValue(1.0)},
        {"fadeIn", JsonValue(0.25), field(&GestureData::fadeIn), JsonValue(0.25)},
        {"fadeIn", JsonValue(Array{}), field(&GestureData::fadeIn), JsonValue(0.0)},
        {"fadeOut", JsonValue(-0.5), field(&GestureData::fadeOut), JsonValue(0.0)},
        {"fadeOut", JsonValue(1e9), field(&GestureData::fadeOut), JsonValue(1.0)},
        {"gain", JsonValue(-200.0), mix(MixParameter::Gain), JsonValue(-24.0)},
        {"gain", JsonValue(1e30), mix(MixParameter::Gain), JsonValue(12.0)},
        {"gain", JsonValue(400), mix(MixParameter::Gain), JsonValue(12.0)},
        {"gain", JsonValue(-3.5), mix(MixParameter::Gain), JsonValue(-3.5)},
        {"low", JsonValue(3), mix(MixParameter::Low), JsonValue(3.0)},
        {"low", JsonValue(1000), mix(MixParameter::Low), JsonValue(12.0)},
        {"mid", JsonValue("3"), mix(MixParameter::Mid), JsonValue(0.0)},
        {"mid", JsonValue(-1e300), mix(MixParameter::Mid), JsonValue(-12.0)},
        {"high", JsonValue(12.5), mix(MixParameter::High), JsonValue(12.0)},
        {"send", JsonValue(-12.0), mix(MixParameter::Send), JsonValue(-12.0)},
        {"send", JsonValue(6), mix(MixParameter::Send), JsonValue(0.0)},
        {"send", JsonValue(-200), mix(MixParameter::Send), JsonValue(-96.0)},
        {"soundfile", JsonValue("u.wav"), soundfile, JsonValue("u.wav")},
        {"soundfile", JsonValue(""), soundfile, JsonValue("")},
        {"soundfile", JsonValue(5), soundfile, JsonValue("")},
        {"soundfile", JsonValue("../u.wav"), soundfile, JsonValue("")},
        {"soundfile", JsonValue(".."), soundfile, JsonValue("")},
        {"soundfile", JsonValue("samples/u.wav"), soundfile, JsonValue("")},
        {"soundfile", JsonValue(std::string("u\0.wav", 6)), soundfile, JsonValue("")},
        {"color", JsonValue("not a colour"), color, JsonValue("not a colour")},
        {"color", JsonValue(""), color, JsonValue("")},
        {"color", JsonValue(0xff0000), color, JsonValue("ff9e9e9e")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const auto gesture = readGesture(gestureElement({{c.key, c.value}}));
        ASSERT_TRUE(gesture.has_value());
        // Equality is exact here, which works because the fractions used in the cases, such as
        // 0.25 and -3.5, have exact float forms.
        EXPECT_EQ(c.read(*gesture), c.expected);
    }
}

TEST_F(JsonConverterTest, RenderOptionsKeepTheirDefaultsWhereMembersAreMissingOrMistyped) {
    struct Case {
        const char* label;
        std::optional<JsonValue> options;
        RenderOptionsData expected;
    };
    const RenderOptionsData defaults{true, true, true, false, false, 100.0f};
    // Doppler is not clamped like the mix: a value outside 0..100 falls back to the default of
    // 100. The -1 case tells the rules apart, since clamping would give 0. The switches accept
    // booleans only, so neither "true" as a string nor 1 turns on the third order.
    const Case cases[] = {
        {"missing", std::nullopt, defaults},
        {"not an object", JsonValue(Array{JsonValue(false)}), defaults},
        {"empty", JsonValue(Object{}), defaults},
        {"doppler 150", JsonValue(Object{{"doppler", JsonValue(150)}}), defaults},
        {"doppler -1", JsonValue(Object{{"doppler", JsonValue(-1.0)}}), defaults},
        {"doppler string", JsonValue(Object{{"doppler", JsonValue("50")}}), defaults},
        {"doppler 0",
         JsonValue(Object{{"doppler", JsonValue(0)}}),
         {true, true, true, false, false, 0.0f}},
        {"doppler 42.5",
         JsonValue(Object{{"doppler", JsonValue(42.5)}}),
         {true, true, true, false, false, 42.5f}},
        {"third as a string", JsonValue(Object{{"thirdOrderReflections", JsonValue("true")}}),
         defaults},
        {"third as 1", JsonValue(Object{{"thirdOrderReflections", JsonValue(1)}}), defaults},
        {"every switch flipped",
         JsonValue(Object{{"direct", JsonValue(false)},
                          {"firstOrderReflections", JsonValue(false)},
                          {"secondOrderReflections", JsonValue(false)},
                          {"thirdOrderReflections", JsonValue(true)},
                          {"fourthOrderReflections", JsonValue(true)},
                          {"doppler", JsonValue(100)}}),
         {false, false, false, true, true, 100.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Object extra;
        // A case without options leaves the member out altogether, which is not the same as
        // passing an empty object.
        if (c.options)
            extra.emplace_back("renderOptions", *c.options);
        const auto gesture = readGesture(gestureElement(std::move(extra)));
        ASSERT_TRUE(gesture.has_value());
        EXPECT_EQ(gesture->renderOptions, c.expected);
    }
}

TEST_F(JsonConverterTest, ATrajectoryWithOneBadNodeIsReadEmpty) {
    const auto good =
        readGesture(gestureElement({{"trajectory", Array{nodeElement(0.1f), nodeElement(0.2f)}}}));
    ASSERT_TRUE(good.has_value());
    ASSERT_EQ(good->trajectory.size(), 2u);
    // The 0.2f was widened to double in the element and narrows back to the same float, so the
    // points can be compared exactly.
    EXPECT_EQ(good->trajectory[1].position, (TrajectoryPoint{0.2f, 0.0f, -0.5f}));
    EXPECT_TRUE(good->trajectory[1].handleInCustomised);
    EXPECT_FALSE(good->trajectory[1].handleOutCustomised);

    // Only one of the nine coordinates is missing, the z of a handle, to show that handles are as
    // necessary to a node as its position.
    const JsonValue noZ(Object{{"position", point(0.0, 0.0, 0.0)},
                               {"handleIn", Object{{"x", JsonValue(0.0)}, {"y", JsonValue(0.0)}}},
                               {"handleOut", point(0.0, 0.0, 0.0)}});
    const JsonValue stringX(Object{{"position", point("0", 0.0, 0.0)},
                                   {"handleIn", point(0.0, 0.0, 0.0)},
                                   {"handleOut", point(0.0, 0.0, 0.0)}});
    // The mistyped flags do not make a node bad: they read as false. The position is out of range
    // on purpose, to show that clamping does not cost the node either.
    const JsonValue flagsMistyped(Object{{"position", point(1, 2, 3)},
                                         {"handleIn", point(0.0, 0.0, 0.0)},
                                         {"handleOut", point(0.0, 0.0, 0.0)},
                                         {"handleInCustomised", JsonValue("true")},
                                         {"handleOutCustomised", JsonValue(1)}});
    // The bad node stands third of four. The result is empty rather than three nodes long, so the
    // curve is read whole or not at all and does not silently change its shape.
    for (const auto& bad : {noZ, stringX, JsonValue(5)}) {
        const auto gesture = readGesture(gestureElement(
            {{"trajectory", Array{nodeElement(0.1f), nodeElement(0.2f), bad, nodeElement(0.3f)}}}));
        ASSERT_TRUE(gesture.has_value());
        EXPECT_TRUE(gesture->trajectory.empty());
    }
    const auto lenient = readGesture(gestureElement({{"trajectory", Array{flagsMistyped}}}));
    ASSERT_TRUE(lenient.has_value());
    ASSERT_EQ(lenient->trajectory.size(), 1u);
    // Clamped into the room.
    EXPECT_EQ(lenient->trajectory[0].position, (TrajectoryPoint{1.0f, 1.0f, 1.0f}));
    EXPECT_FALSE(lenient->trajectory[0].handleInCustomised);
    EXPECT_FALSE(lenient->trajectory[0].handleOutCustomised);
    EXPECT_TRUE(
        readGesture(gestureElement({{"trajectory", JsonValue(Object{})}}))->trajectory.empty());
}

TEST_F(JsonConverterTest, MotionAndWidthListsReplaceTheDefaultOnlyWhenArrays) {
    // Without a list the member is left out of the gesture. The result of readGesture can be
    // dereferenced unchecked because the name and key are valid and a bad list does not cause the
    // gesture to be skipped.
    const auto motionOf = [&](std::optional<JsonValue> list) {
        Object extra;
        if (list)
            extra.emplace_back("motion", *list);
        return readGesture(gestureElement(std::move(extra)))->motion;
    };
    const auto widthOf = [&](std::optional<JsonValue> list) {
        Object extra;
        if (list)
            extra.emplace_back("stereoWidth", *list);
        return readGesture(gestureElement(std::move(extra)))->stereoWidth;
    };
    const auto motionNode = [](JsonValue time, JsonValue position) {
        return JsonValue(Object{{"time", std::move(time)}, {"position", std::move(position)}});
    };
    const auto widthNode = [](JsonValue time, JsonValue width) {
        return JsonValue(Object{{"time", std::move(time)}, {"width", std::move(width)}});
    };

    // There are three outcomes. A member that is missing or no array leaves the initial curve, an
    // empty array gives an empty one, and an array with one unusable node gives an empty one as
    // well, not the initial curve and not the nodes that were good.
    EXPECT_EQ(motionOf(std::nullopt), makeInitialMotion());
    EXPECT_EQ(motionOf(JsonValue("x")), makeInitialMotion());
    EXPECT_TRUE(motionOf(JsonValue(Array{})).empty());
    EXPECT_TRUE(motionOf(JsonValue(Array{Object{{"time", JsonValue(0.5)}}})).empty());
    EXPECT_TRUE(motionOf(JsonValue(Array{motionNode(0, 0), motionNode("1", 1)})).empty());
    EXPECT_EQ(motionOf(JsonValue(Array{motionNode(0, 0), motionNode(0.5, 0.25), motionNode(1, 1)})),
              (std::vector<MotionNode>{{0.0f, 0.0f}, {0.5f, 0.25f}, {1.0f, 1.0f}}));

    EXPECT_EQ(widthOf(std::nullopt), makeInitialStereoWidth());
    EXPECT_EQ(widthOf(JsonValue(Object{})), makeInitialStereoWidth());
    EXPECT_TRUE(widthOf(JsonValue(Array{})).empty());
    // The second node is a motion node on purpose: it carries "position" where a width is
    // expected, so the width is missing and the whole list is dropped.
    EXPECT_TRUE(widthOf(JsonValue(Array{widthNode(0, 10), motionNode(1, 1)})).empty());
    // -90 is in range and kept, while 400 is clamped to 180: an excessive number is corrected, and
    // only a missing or mistyped one empties the list.
    EXPECT_EQ(widthOf(JsonValue(Array{widthNode(0, -90), widthNode(1, 400)})),
              (std::vector<WidthNode>{{0.0f, -90.0f}, {1.0f, 180.0f}}));
}

TEST_F(JsonConverterTest, TheConverterCanBeUsedRepeatedly) {
    const auto state = awkwardState();
    const auto first = converter->toJson(state);
    const auto second = converter->toJson(state);
    // Both texts are written before either is read, so this also shows that the second write
    // leaves the text of the first readable.
    EXPECT_EQ(converter->fromJson(first), converter->fromJson(second));
}

// Whether writing the state back would lose anything the text held: the
// flag a save relies on to keep a copy of the original file first.
TEST_F(JsonConverterTest, ReadingMarksTheStateRepairedExactlyWhenItLostSomething) {
    struct Case {
        const char* label;
        JsonValue root;
        bool repaired;
    };
    // Only the handle's x of 9 is out of range, beyond the limit of 4; the other coordinates are
    // kept as they are, so the flag can only come from the clamp.
    const JsonValue nodeWithFarHandle(Object{{"position", point(0.5, 0.0, -0.5)},
                                             {"handleIn", point(9.0, 0.0, -0.5)},
                                             {"handleOut", point(0.5, 0.0, -0.5)}});
    // Missing members are no loss, as the empty object shows, and neither is an integer where a
    // float is stored. Lost is whatever the writer could not reproduce: unknown members, skipped
    // elements, clamped or replaced values. A repeated key counts even when both values agree, as
    // with the two zeros for x, because only one of them would be written back. A new member of
    // the format needs to be known to the reader, or files holding it would be flagged as
    // repaired.
    const Case cases[] = {
        {"empty object", Object{}, false},
        {"in range", Object{{"masterGain", JsonValue(-3)}, {"gestures", Array{gestureElement()}}},
         false},
        {"unknown top-level member", Object{{"version", JsonValue(2)}}, true},
        {"unknown gesture member", Object{{"gestures", Array{gestureElement({{"x", 1}})}}}, true},
        {"name of another kind", Object{{"name", JsonValue(3)}}, true},
        {"size out of range", Object{{"size", Object{{"width", JsonValue(40)}}}}, true},
        {"master gain clamped", Object{{"masterGain", JsonValue(13)}}, true},
        {"gesture skipped", Object{{"gestures", Array{JsonValue(Object{{"name", "g"}})}}}, true},
        {"second gesture on a key",
         Object{{"gestures", Array{gestureElement(), gestureElement({}, "h")}}}, true},
        {"unsafe soundfile",
         Object{{"gestures", Array{gestureElement({{"soundfile", "../x.wav"}})}}}, true},
        {"far handle clamped",
         Object{{"gestures", Array{gestureElement({{"trajectory", Array{nodeWithFarHandle}}})}}},
         true},
        {"motion node without position",
         Object{{"gestures",
                 Array{gestureElement({{"motion", Array{Object{{"time", JsonValue(0.5)}}}}})}}},
         true},
        {"width clamped",
         Object{{"gestures", Array{gestureElement(
                                 {{"stereoWidth", Array{Object{{"time", JsonValue(0)},
                                                               {"width", JsonValue(200)}}}}})}}},
         true},
        {"doppler out of range",
         Object{{"gestures",
                 Array{gestureElement({{"renderOptions", Object{{"doppler", JsonValue(150)}}}})}}},
         true},
        {"sample with too many channels",
         Object{{"samples",
                 Array{Object{{"uuid", "s.wav"}, {"name", "s"}, {"numChannels", JsonValue(6)}}}}},
         true},
        {"samples of another kind", Object{{"samples", JsonValue("none")}}, true},
        {"repeated top-level key",
         Object{{"gestures", Array{gestureElement()}}, {"gestures", Array{}}}, true},
        {"repeated gesture key", Object{{"gestures", Array{gestureElement({{"name", "again"}})}}},
         true},
        {"repeated point key",
         Object{{"gestures",
                 Array{gestureElement(
                     {{"trajectory", Array{Object{{"position", Object{{"x", JsonValue(0)},
                                                                      {"x", JsonValue(0)},
                                                                      {"y", JsonValue(0)},
                                                                      {"z", JsonValue(0)}}},
                                                  {"handleIn", point(0.0, 0.0, 0.0)},
                                                  {"handleOut", point(0.0, 0.0, 0.0)}}}}})}}},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(read(c.root).repaired, c.repaired);
    }
    // What the writer writes reads back intact.
    RoomState state;
    // The gesture list is an optional and has to be created before anything can be added through
    // it.
    state.gestures.emplace();
    state.gestures->push_back(GestureData());
    state.samples.push_back({"s", 48000.0f, "s.wav", 2});
    const auto back = converter->fromJson(converter->toJson(state));
    // If the writer produced something the reader changes or does not know, the flag would be set
    // on a file that was just saved. A default gesture and an ordinary sample must therefore come
    // back without it.
    ASSERT_TRUE(back.has_value());
    EXPECT_FALSE(back->repaired);
}

// A key given twice is read at its first value, never the later one, so a
// trailing empty list cannot empty the room.
TEST_F(JsonConverterTest, ARepeatedKeyKeepsItsFirstValue) {
    // The repeated pairs are interleaved, not adjacent, so the reader has to look for the first
    // match in the whole object instead of comparing neighbours.
    const auto state = read(Object{{"name", "First"},
                                   {"gestures", Array{gestureElement()}},
                                   {"name", "Second"},
                                   {"gestures", Array{}}});
    EXPECT_EQ(state.name, std::optional<std::string>("First"));
    ASSERT_TRUE(state.gestures.has_value());
    EXPECT_EQ(state.gestures->size(), 1u);
    // The dropped later values count as a loss, even though the room itself was read in full.
    EXPECT_TRUE(state.repaired);
}

TEST_F(JsonConverterTest, CurveAndSampleValuesAreClampedToTheModelsRanges) {
    // Positions are limited to 1 in each direction and handles to 4, so a handle may lie outside
    // the room: its y of 3 is kept while -100 becomes -4. The value 1e300 does not fit a float at
    // all and must still end up at the bound, 4.
    const JsonValue node(Object{{"position", point(1e30, -2.0, 0.25)},
                                {"handleIn", point(-100.0, 3.0, 0.0)},
                                {"handleOut", point(0.0, 0.0, 1e300)}});
    const auto gesture = readGesture(gestureElement({
        {"trajectory", Array{node}},
        {"motion", Array{Object{{"time", JsonValue(-1)}, {"position", JsonValue(9)}}}},
        {"stereoWidth", Array{Object{{"time", JsonValue(2)}, {"width", JsonValue(-1e20)}}}},
    }));
    ASSERT_TRUE(gesture.has_value());
    ASSERT_EQ(gesture->trajectory.size(), 1u);
    EXPECT_EQ(gesture->trajectory[0].position, (TrajectoryPoint{1.0f, -1.0f, 0.25f}));
    EXPECT_EQ(gesture->trajectory[0].handleIn, (TrajectoryPoint{-4.0f, 3.0f, 0.0f}));
    EXPECT_EQ(gesture->trajectory[0].handleOut, (TrajectoryPoint{0.0f, 0.0f, 4.0f}));
    EXPECT_EQ(gesture->motion, (std::vector<MotionNode>{{0.0f, 1.0f}}));
    EXPECT_EQ(gesture->stereoWidth, (std::vector<WidthNode>{{1.0f, -180.0f}}));

    const auto state = read(Object{{"samples", Array{Object{{"uuid", "s.wav"},
                                                            {"name", "s"},
                                                            {"sampleRate", JsonValue(1e30)},
                                                            {"numChannels", JsonValue(0)}}}}});
    // The sample survives with values moved to the nearest bound: the rate drops to 768000 and the
    // channel count rises from 0 to 1. A rate of the wrong kind, by contrast, reads as 0.
    ASSERT_EQ(state.samples.size(), 1u);
    EXPECT_EQ(state.samples[0].sampleRate, 768000.0f);
    EXPECT_EQ(state.samples[0].numChannels, 1);
}

} // namespace
} // namespace tk::qel::core
