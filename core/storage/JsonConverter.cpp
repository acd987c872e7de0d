#include "core/storage/JsonConverter.h"

#include "core/engine/EngineConstants.h"
#include "core/model/gesture/GestureSettings.h"
#include "core/model/room/RoomSettings.h"
#include "core/storage/IJsonSerializer.h"
#include "core/storage/PlainFileName.h"
#include "core/storage/RoomFileLimits.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <span>
#include <string_view>
#include <type_traits>

namespace tk::qel::core {

namespace {

using Array = JsonValue::Array;
using Object = JsonValue::Object;

// ---- writing --------------------------------------------------------------

// Widening a float to a double is exact, so the reader gets the same bits.
JsonValue number(float value) {
    return JsonValue(static_cast<double>(value));
}

JsonValue writePoint(const TrajectoryPoint& point) {
    return Object{{"x", number(point.x)}, {"y", number(point.y)}, {"z", number(point.z)}};
}

JsonValue writeNode(const TrajectoryNode& node) {
    return Object{
        {"position", writePoint(node.position)},
        {"handleIn", writePoint(node.handleIn)},
        {"handleOut", writePoint(node.handleOut)},
        {"handleInCustomised", JsonValue(node.handleInCustomised)},
        {"handleOutCustomised", JsonValue(node.handleOutCustomised)},
    };
}

template <typename Node, typename Write>
JsonValue writeList(const std::vector<Node>& nodes, Write write) {
    Array elements;
    elements.reserve(nodes.size());
    for (const auto& node : nodes)
        elements.push_back(write(node));
    return elements;
}

JsonValue writeSample(const Sample& sample) {
    return Object{
        {"uuid", JsonValue(sample.uuid)},
        {"name", JsonValue(sample.name)},
        {"sampleRate", number(sample.sampleRate)},
        {"numChannels", JsonValue(sample.numChannels)},
    };
}

JsonValue writeMotionNode(const MotionNode& node) {
    return Object{{"time", number(node.time)}, {"position", number(node.position)}};
}

JsonValue writeWidthNode(const WidthNode& node) {
    return Object{{"time", number(node.time)}, {"width", number(node.width)}};
}

// A setting's value as room.json writes it.
JsonValue settingValue(float value) {
    return number(value);
}

JsonValue settingValue(int value) {
    return JsonValue(value);
}

JsonValue settingValue(bool value) {
    return JsonValue(value);
}

JsonValue settingValue(const std::string& value) {
    return JsonValue(value);
}

JsonValue settingValue(const std::vector<TrajectoryNode>& nodes) {
    return writeList(nodes, writeNode);
}

JsonValue settingValue(const std::vector<MotionNode>& nodes) {
    return writeList(nodes, writeMotionNode);
}

JsonValue settingValue(const std::vector<WidthNode>& nodes) {
    return writeList(nodes, writeWidthNode);
}

// What the record holds for the setting; a value the record lacks is
// written as the setting's initial value.
template <typename Setting, typename T>
const T& recordedValue(const Setting&, const T& slot) {
    return slot;
}

template <typename Setting, typename T>
T recordedValue(const Setting& setting, const std::optional<T>& slot) {
    return slot ? *slot : initialValueOf(setting);
}

// Every saved setting of `settings` from `record`, in declaration order; the
// settings of one group go into one object of that name, at the place of
// the group's first setting.
template <typename Table, typename Data>
Object writeSettings(const Table& settings, const Data& record) {
    Object members;
    const char* group = nullptr;
    Object grouped;
    const auto closeGroup = [&members, &group, &grouped] {
        if (group != nullptr)
            members.emplace_back(group, JsonValue(std::move(grouped)));
        group = nullptr;
        grouped = Object();
    };
    forEachSetting(settings, [&](const auto& setting) {
        if (!setting.use.saved)
            return;
        JsonValue value = settingValue(recordedValue(setting, setting.slotOf(record)));
        if (setting.group == nullptr) {
            closeGroup();
            members.emplace_back(setting.key, std::move(value));
            return;
        }
        if (group == nullptr || std::strcmp(group, setting.group) != 0) {
            closeGroup();
            group = setting.group;
        }
        grouped.emplace_back(setting.key, std::move(value));
    });
    closeGroup();
    return members;
}

JsonValue writeGesture(const GestureData& gesture) {
    return writeSettings(kGestureSettings, gesture);
}

// ---- reading --------------------------------------------------------------

// A setting's range is that of the control that edits it (see the
// declarations); the parts of curves and samples have the model's documented
// ranges. A value outside them could make the audio path produce infinities.
using Range = SettingRange<float>;
// Curve times and motion positions are ratios; node positions lie in the
// room (-1..1); handles of the editor's curves stay within a few room
// half-sizes of them.
constexpr Range kCurveRatioRange{0.0f, 1.0f};
constexpr Range kPositionRange{-1.0f, 1.0f};
constexpr Range kHandleRange{-4.0f, 4.0f};
constexpr Range kWidthDegreesRange{-180.0f, 180.0f};
constexpr Range kSampleRateRange{0.0f, 768000.0f};
constexpr int kMinChannels = 1;
constexpr int kMaxChannels = 2;

// What one reading did besides taking values as they were: `repaired` is
// set when anything the text holds is dropped, clamped, skipped or replaced
// by a default, so that writing the room back would lose it.
struct Reading {
    bool repaired = false;
};

// A double narrowed to a float as IEEE-754 rounds it. A plain cast of a
// double beyond the float range is undefined behaviour in C++; rounding
// gives infinity from (2 - 2^-24) · 2^127 on.
float narrowToFloat(double value) {
    constexpr double kOverflow = 0x1.ffffffp127;
    if (value >= kOverflow)
        return std::numeric_limits<float>::infinity();
    if (value <= -kOverflow)
        return -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

// Notes a member of `object` whose key is not among `known`, or a key given
// more than once (its first value is the one read): the writer would drop
// either.
void noteUnknownMembers(const JsonValue& object, std::span<const std::string_view> known,
                        Reading& reading) {
    const auto* members = object.asObject();
    if (members == nullptr)
        return;
    // Once noted there is nothing more to find; this also keeps the search
    // for repeats short (no object has more than a few dozen known keys).
    for (auto member = members->begin(); member != members->end() && !reading.repaired; ++member) {
        if (std::find(known.begin(), known.end(), member->first) == known.end())
            reading.repaired = true;
        const auto sameKey = [&member](const JsonValue::Member& other) {
            return other.first == member->first;
        };
        if (std::find_if(members->begin(), member, sameKey) != member)
            reading.repaired = true;
    }
}

// A JSON integer or double as a float, saturated to infinity beyond the
// float range (so clamping still gives the range's end); no value (noted
// when the member is there) for anything else, NaN included.
std::optional<float> readFloat(const JsonValue& object, const std::string& key, Reading& reading) {
    const auto* member = object.getProperty(key);
    if (member == nullptr)
        return std::nullopt;
    std::optional<float> value;
    if (const auto* real = member->asDouble())
        value = narrowToFloat(*real);
    else if (const auto* integer = member->asInt())
        value = narrowToFloat(static_cast<double>(*integer));
    if (!value || std::isnan(*value)) {
        reading.repaired = true;
        return std::nullopt;
    }
    return value;
}

// A number clamped into `range` (noted when clamping changed it).
std::optional<float> readClampedFloat(const JsonValue& object, const std::string& key, Range range,
                                      Reading& reading) {
    const auto value = readFloat(object, key, reading);
    if (!value)
        return std::nullopt;
    const float clamped = std::clamp(*value, range.low, range.high);
    if (clamped != *value)
        reading.repaired = true;
    return clamped;
}

// The member's content when it has the kind `as` reads; null (noted when the
// member is there) otherwise.
template <typename T>
const T* readMember(const JsonValue& object, const std::string& key,
                    const T* (JsonValue::*as)() const, Reading& reading) {
    const auto* member = object.getProperty(key);
    if (member == nullptr)
        return nullptr;
    const T* content = (member->*as)();
    if (content == nullptr)
        reading.repaired = true;
    return content;
}

const std::string* readString(const JsonValue& object, const std::string& key, Reading& reading) {
    return readMember(object, key, &JsonValue::asString, reading);
}

const int* readInt(const JsonValue& object, const std::string& key, Reading& reading) {
    return readMember(object, key, &JsonValue::asInt, reading);
}

const bool* readBool(const JsonValue& object, const std::string& key, Reading& reading) {
    return readMember(object, key, &JsonValue::asBool, reading);
}

void readBool(const JsonValue& object, const std::string& key, bool& target, Reading& reading) {
    if (const auto* flag = readBool(object, key, reading))
        target = *flag;
}

// A member that must be an array; noted when it is there with another kind.
const Array* readArray(const JsonValue& object, const std::string& key, Reading& reading) {
    return readMember(object, key, &JsonValue::asArray, reading);
}

// A member that must be an object; noted when it is there with another kind.
const JsonValue* readObject(const JsonValue& object, const std::string& key, Reading& reading) {
    const auto* member = object.getProperty(key);
    if (member == nullptr)
        return nullptr;
    if (member->asObject() == nullptr) {
        reading.repaired = true;
        return nullptr;
    }
    return member;
}

std::optional<TrajectoryPoint> readPoint(const JsonValue* point, Range range, Reading& reading) {
    if (point == nullptr || point->asObject() == nullptr)
        return std::nullopt;
    static constexpr std::array<std::string_view, 3> kKnown{"x", "y", "z"};
    noteUnknownMembers(*point, kKnown, reading);
    const auto x = readClampedFloat(*point, "x", range, reading);
    const auto y = readClampedFloat(*point, "y", range, reading);
    const auto z = readClampedFloat(*point, "z", range, reading);
    if (!x || !y || !z)
        return std::nullopt;
    return TrajectoryPoint{*x, *y, *z};
}

std::optional<TrajectoryNode> readNode(const JsonValue& element, Reading& reading) {
    static constexpr std::array<std::string_view, 5> kKnown{
        "position", "handleIn", "handleOut", "handleInCustomised", "handleOutCustomised"};
    noteUnknownMembers(element, kKnown, reading);
    const auto position = readPoint(element.getProperty("position"), kPositionRange, reading);
    const auto handleIn = readPoint(element.getProperty("handleIn"), kHandleRange, reading);
    const auto handleOut = readPoint(element.getProperty("handleOut"), kHandleRange, reading);
    if (!position || !handleIn || !handleOut)
        return std::nullopt;
    TrajectoryNode node{*position, *handleIn, *handleOut, false, false};
    readBool(element, "handleInCustomised", node.handleInCustomised, reading);
    readBool(element, "handleOutCustomised", node.handleOutCustomised, reading);
    return node;
}

std::optional<MotionNode> readMotionNode(const JsonValue& element, Reading& reading) {
    static constexpr std::array<std::string_view, 2> kKnown{"time", "position"};
    noteUnknownMembers(element, kKnown, reading);
    const auto time = readClampedFloat(element, "time", kCurveRatioRange, reading);
    const auto position = readClampedFloat(element, "position", kCurveRatioRange, reading);
    if (!time || !position)
        return std::nullopt;
    return MotionNode{*time, *position};
}

std::optional<WidthNode> readWidthNode(const JsonValue& element, Reading& reading) {
    static constexpr std::array<std::string_view, 2> kKnown{"time", "width"};
    noteUnknownMembers(element, kKnown, reading);
    const auto time = readClampedFloat(element, "time", kCurveRatioRange, reading);
    const auto width = readClampedFloat(element, "width", kWidthDegreesRange, reading);
    if (!time || !width)
        return std::nullopt;
    return WidthNode{*time, *width};
}

std::optional<TrajectoryNode> readCurveNode(const JsonValue& element, Reading& reading,
                                            std::type_identity<TrajectoryNode>) {
    return readNode(element, reading);
}

std::optional<MotionNode> readCurveNode(const JsonValue& element, Reading& reading,
                                        std::type_identity<MotionNode>) {
    return readMotionNode(element, reading);
}

std::optional<WidthNode> readCurveNode(const JsonValue& element, Reading& reading,
                                       std::type_identity<WidthNode>) {
    return readWidthNode(element, reading);
}

// Every element of a curve; the first element that fails empties the whole
// list.
template <typename Node>
std::vector<Node> readCurve(const Array& elements, Reading& reading) {
    std::vector<Node> nodes;
    nodes.reserve(elements.size());
    for (const auto& element : elements) {
        auto node = readCurveNode(element, reading, std::type_identity<Node>());
        if (!node) {
            reading.repaired = true;
            nodes.clear();
            break;
        }
        nodes.push_back(*node);
    }
    return nodes;
}

std::optional<Sample> readSample(const JsonValue& element, Reading& reading) {
    static constexpr std::array<std::string_view, 4> kKnown{"uuid", "name", "sampleRate",
                                                            "numChannels"};
    noteUnknownMembers(element, kKnown, reading);
    const auto* uuid = readString(element, "uuid", reading);
    const auto* name = readString(element, "name", reading);
    if (uuid == nullptr || name == nullptr || !isPlainFileName(*uuid))
        return std::nullopt;
    Sample sample;
    sample.uuid = *uuid;
    sample.name = *name;
    sample.sampleRate =
        readClampedFloat(element, "sampleRate", kSampleRateRange, reading).value_or(0.0f);
    const auto* channels = readInt(element, "numChannels", reading);
    sample.numChannels =
        channels == nullptr ? 1 : std::clamp(*channels, kMinChannels, kMaxChannels);
    if (sample.numChannels != (channels == nullptr ? 1 : *channels))
        reading.repaired = true;
    return sample;
}

// ---- settings -------------------------------------------------------------

// One setting's member of `object` into the record's slot. False when the
// record must be skipped: a required member missing or of another kind, or a
// number outside the range of a setting that rejects it. Everything else
// that is not taken as it stands is noted.
template <typename Setting, typename Slot>
bool readSetting(const Setting& setting, const JsonValue& object, Slot& slot, Reading& reading) {
    using T = typename Setting::Value;
    const std::string key = setting.key;
    if constexpr (std::is_same_v<T, float> || std::is_same_v<T, int>) {
        std::optional<T> value;
        if constexpr (std::is_same_v<T, float>)
            value = readFloat(object, key, reading);
        else if (const int* number = readInt(object, key, reading))
            value = *number;
        if (!value)
            return !setting.required;
        const T clamped = std::clamp(*value, setting.range.low, setting.range.high);
        if (clamped != *value) {
            if (setting.outOfRange == OutOfRange::Reject)
                return false;
            reading.repaired = true;
            if (setting.outOfRange == OutOfRange::Drop)
                return true;
        }
        slot = clamped;
        return true;
    } else if constexpr (std::is_same_v<T, bool>) {
        const bool* flag = readBool(object, key, reading);
        if (flag == nullptr)
            return !setting.required;
        slot = *flag;
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        const std::string* text = readString(object, key, reading);
        if (text == nullptr)
            return !setting.required;
        if (setting.accepts != nullptr && !setting.accepts(*text)) {
            reading.repaired = true;
            return !setting.required;
        }
        slot = *text;
        return true;
    } else {
        const auto* elements = readArray(object, key, reading);
        if (elements == nullptr)
            return !setting.required;
        slot = readCurve<typename T::value_type>(*elements, reading);
        return true;
    }
}

// The member names an object of these settings may hold: the keys of the
// settings outside any group, the groups' names and `others` (with a null
// group), or the keys of one group's settings.
template <typename Table>
std::vector<std::string_view> knownMembers(const Table& settings, const char* group,
                                           std::initializer_list<std::string_view> others = {}) {
    std::vector<std::string_view> known;
    forEachSetting(settings, [&known, group](const auto& setting) {
        if (!setting.use.saved)
            return;
        if (group == nullptr && setting.group != nullptr) {
            if (std::find(known.begin(), known.end(), setting.group) == known.end())
                known.emplace_back(setting.group);
        } else if (group == nullptr
                       ? setting.group == nullptr
                       : setting.group != nullptr && std::strcmp(setting.group, group) == 0) {
            known.emplace_back(setting.key);
        }
    });
    known.insert(known.end(), others.begin(), others.end());
    return known;
}

// Reads every saved setting of `settings` from `object` into `record`, in
// declaration order. A group that is not an object leaves all of its
// settings as the record held them. False when the record is to be skipped.
template <typename Table, typename Data>
bool readSettings(const JsonValue& object, const Table& settings,
                  std::span<const std::string_view> known, Data& record, Reading& reading) {
    noteUnknownMembers(object, known, reading);
    bool skipped = false;
    const char* group = nullptr;
    const JsonValue* groupObject = nullptr;
    forEachSetting(settings, [&](const auto& setting) {
        if (skipped || !setting.use.saved)
            return;
        const JsonValue* holder = &object;
        if (setting.group != nullptr) {
            if (group == nullptr || std::strcmp(group, setting.group) != 0) {
                group = setting.group;
                groupObject = readObject(object, group, reading);
                if (groupObject != nullptr)
                    noteUnknownMembers(*groupObject, knownMembers(settings, group), reading);
            }
            holder = groupObject;
        }
        if (holder != nullptr && !readSetting(setting, *holder, setting.slotOf(record), reading))
            skipped = true;
    });
    return !skipped;
}

std::optional<GestureData> readGesture(const JsonValue& element, Reading& reading) {
    static const std::vector<std::string_view> kKnown = knownMembers(kGestureSettings, nullptr);
    GestureData gesture;
    if (!readSettings(element, kGestureSettings, kKnown, gesture, reading))
        return std::nullopt;
    return gesture;
}

} // namespace

JsonConverter::JsonConverter(std::unique_ptr<IJsonSerializer> jsonSerializer)
    : serializer_(std::move(jsonSerializer)) {}

JsonConverter::~JsonConverter() = default;

std::string JsonConverter::toJson(const RoomState& state) const {
    Array samples;
    samples.reserve(state.samples.size());
    for (const auto& sample : state.samples)
        samples.push_back(writeSample(sample));

    Array gestures;
    if (state.gestures) {
        gestures.reserve(state.gestures->size());
        for (const auto& gesture : *state.gestures)
            gestures.push_back(writeGesture(gesture));
    }

    Object members = writeSettings(kRoomSettings, state);
    members.emplace_back("samples", std::move(samples));
    members.emplace_back("gestures", std::move(gestures));
    const JsonValue root(std::move(members));
    return serializer_->serialize(root);
}

std::optional<RoomState> JsonConverter::fromJson(const std::string& text) const {
    const auto parsed = serializer_->parse(text);
    // Only an object can be a room: any other text is one that does not
    // parse as a room, so that it is never taken for an empty one.
    if (!parsed || parsed->asObject() == nullptr)
        return std::nullopt;
    const JsonValue& root = *parsed;
    Reading reading;
    static const std::vector<std::string_view> kKnown =
        knownMembers(kRoomSettings, nullptr, {"samples", "gestures"});
    RoomState state;
    // No room setting is required: reading never skips the room itself.
    readSettings(root, kRoomSettings, kKnown, state, reading);

    if (const auto* samples = readArray(root, "samples", reading)) {
        for (const auto& element : *samples) {
            if (auto sample = readSample(element, reading))
                state.samples.push_back(std::move(*sample));
            else
                reading.repaired = true;
        }
    }

    if (const auto* gestures = readArray(root, "gestures", reading)) {
        // One gesture per key: a later gesture on a key already read is
        // skipped, so a room never holds two.
        std::bitset<kKeyCount> usedKeys;
        state.gestures.emplace();
        for (const auto& element : *gestures) {
            auto gesture = readGesture(element, reading);
            if (!gesture || usedKeys.test(static_cast<std::size_t>(gesture->key))) {
                reading.repaired = true;
                continue;
            }
            usedKeys.set(static_cast<std::size_t>(gesture->key));
            state.gestures->push_back(std::move(*gesture));
        }
    }
    state.repaired = reading.repaired;
    // Whatever opens must save: a room whose own text would pass the bound
    // (compact text laid out at length) is refused here, not at its first
    // save.
    if (toJson(state).size() > kMaxRoomJsonBytes)
        return std::nullopt;
    return state;
}

} // namespace tk::qel::core
