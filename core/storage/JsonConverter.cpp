#include "core/storage/JsonConverter.h"

#include "core/engine/EngineConstants.h"
#include "core/model/RoomDefaults.h"
#include "core/storage/IJsonSerializer.h"
#include "core/storage/PlainFileName.h"
#include "core/storage/RoomFileLimits.h"

#include <algorithm>
#include <bitset>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <string_view>

namespace tk::qel::core {

namespace {

using Array = JsonValue::Array;
using Object = JsonValue::Object;

// The reader's ranges, compared on the value narrowed to a float.
constexpr float kMinRoomDimension = 1.0f;
constexpr float kMaxRoomDimension = 30.0f;
constexpr float kMinRt60 = 0.1f;
constexpr float kMaxRt60 = 10.0f;
constexpr float kMaxDoppler = 100.0f;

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

JsonValue writeRenderOptions(const RenderOptionsData& options) {
    return Object{
        {"direct", JsonValue(options.direct)},
        {"firstOrderReflections", JsonValue(options.firstOrderReflections)},
        {"secondOrderReflections", JsonValue(options.secondOrderReflections)},
        {"thirdOrderReflections", JsonValue(options.thirdOrderReflections)},
        {"fourthOrderReflections", JsonValue(options.fourthOrderReflections)},
        {"doppler", number(options.doppler)},
    };
}

JsonValue writeSample(const Sample& sample) {
    return Object{
        {"uuid", JsonValue(sample.uuid)},
        {"name", JsonValue(sample.name)},
        {"sampleRate", number(sample.sampleRate)},
        {"numChannels", JsonValue(sample.numChannels)},
    };
}

JsonValue writeGesture(const GestureData& gesture) {
    return Object{
        {"name", JsonValue(gesture.name)},
        {"midiNote", JsonValue(gesture.key)},
        {"soundfile", JsonValue(gesture.soundfile)},
        {"color", JsonValue(gesture.color)},
        {"trimStart", number(gesture.trimStart)},
        {"trimEnd", number(gesture.trimEnd)},
        {"fadeIn", number(gesture.fadeIn)},
        {"fadeOut", number(gesture.fadeOut)},
        {"gain", number(gesture.getMixValue(MixParameter::Gain))},
        {"low", number(gesture.getMixValue(MixParameter::Low))},
        {"mid", number(gesture.getMixValue(MixParameter::Mid))},
        {"high", number(gesture.getMixValue(MixParameter::High))},
        {"send", number(gesture.getMixValue(MixParameter::Send))},
        {"trajectory", writeList(gesture.trajectory, writeNode)},
        {"motion", writeList(gesture.motion,
                             [](const MotionNode& node) {
                                 return JsonValue(Object{{"time", number(node.time)},
                                                         {"position", number(node.position)}});
                             })},
        {"stereoWidth", writeList(gesture.stereoWidth,
                                  [](const WidthNode& node) {
                                      return JsonValue(Object{{"time", number(node.time)},
                                                              {"width", number(node.width)}});
                                  })},
        {"renderOptions", writeRenderOptions(gesture.renderOptions)},
    };
}

// ---- reading --------------------------------------------------------------

// Ranges a value read from the file is clamped into: those of the controls
// that edit it, or the model's documented range where no control sets one.
// A value outside them could make the audio path produce infinities.
struct Range {
    float low;
    float high;
};
constexpr Range kMasterGainRange{-24.0f, 12.0f};
constexpr Range kGainRange{-24.0f, 12.0f};
constexpr Range kBandRange{-12.0f, 12.0f};
constexpr Range kSendRange{-96.0f, 0.0f};
constexpr Range kRatioRange{0.0f, 1.0f};
// Node positions lie in the room (-1..1); handles of the editor's curves stay
// within a few room half-sizes of them.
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
void noteUnknownMembers(const JsonValue& object, std::initializer_list<std::string_view> known,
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

// A number taken only inside `range`; outside it the field is absent.
std::optional<float> readFloatInRange(const JsonValue& object, const std::string& key, float low,
                                      float high, Reading& reading) {
    const auto value = readFloat(object, key, reading);
    if (value && *value >= low && *value <= high)
        return value;
    if (value)
        reading.repaired = true;
    return std::nullopt;
}

void readClampedFloatInto(const JsonValue& object, const std::string& key, Range range,
                          float& target, Reading& reading) {
    if (const auto value = readClampedFloat(object, key, range, reading))
        target = *value;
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

void readBool(const JsonValue& object, const std::string& key, bool& target, Reading& reading) {
    const auto* member = object.getProperty(key);
    if (member == nullptr)
        return;
    if (const auto* flag = member->asBool())
        target = *flag;
    else
        reading.repaired = true;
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
    noteUnknownMembers(*point, {"x", "y", "z"}, reading);
    const auto x = readClampedFloat(*point, "x", range, reading);
    const auto y = readClampedFloat(*point, "y", range, reading);
    const auto z = readClampedFloat(*point, "z", range, reading);
    if (!x || !y || !z)
        return std::nullopt;
    return TrajectoryPoint{*x, *y, *z};
}

std::optional<TrajectoryNode> readNode(const JsonValue& element, Reading& reading) {
    noteUnknownMembers(
        element, {"position", "handleIn", "handleOut", "handleInCustomised", "handleOutCustomised"},
        reading);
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

// Reads `key` when it is an array: every element through `readElement`; the
// first element that fails empties the whole list. Anything but an array
// leaves `target` as it was.
template <typename Node, typename Read>
void readList(const JsonValue& object, const std::string& key, std::vector<Node>& target,
              Read readElement, Reading& reading) {
    const auto* elements = readArray(object, key, reading);
    if (elements == nullptr)
        return;
    std::vector<Node> nodes;
    nodes.reserve(elements->size());
    for (const auto& element : *elements) {
        auto node = readElement(element, reading);
        if (!node) {
            reading.repaired = true;
            nodes.clear();
            break;
        }
        nodes.push_back(*node);
    }
    target = std::move(nodes);
}

std::optional<MotionNode> readMotionNode(const JsonValue& element, Reading& reading) {
    noteUnknownMembers(element, {"time", "position"}, reading);
    const auto time = readClampedFloat(element, "time", kRatioRange, reading);
    const auto position = readClampedFloat(element, "position", kRatioRange, reading);
    if (!time || !position)
        return std::nullopt;
    return MotionNode{*time, *position};
}

std::optional<WidthNode> readWidthNode(const JsonValue& element, Reading& reading) {
    noteUnknownMembers(element, {"time", "width"}, reading);
    const auto time = readClampedFloat(element, "time", kRatioRange, reading);
    const auto width = readClampedFloat(element, "width", kWidthDegreesRange, reading);
    if (!time || !width)
        return std::nullopt;
    return WidthNode{*time, *width};
}

void readRenderOptions(const JsonValue& gesture, RenderOptionsData& options, Reading& reading) {
    const auto* member = readObject(gesture, "renderOptions", reading);
    if (member == nullptr)
        return;
    noteUnknownMembers(*member,
                       {"direct", "firstOrderReflections", "secondOrderReflections",
                        "thirdOrderReflections", "fourthOrderReflections", "doppler"},
                       reading);
    readBool(*member, "direct", options.direct, reading);
    readBool(*member, "firstOrderReflections", options.firstOrderReflections, reading);
    readBool(*member, "secondOrderReflections", options.secondOrderReflections, reading);
    readBool(*member, "thirdOrderReflections", options.thirdOrderReflections, reading);
    readBool(*member, "fourthOrderReflections", options.fourthOrderReflections, reading);
    options.doppler =
        readFloatInRange(*member, "doppler", 0.0f, kMaxDoppler, reading).value_or(kMaxDoppler);
}

std::optional<Sample> readSample(const JsonValue& element, Reading& reading) {
    noteUnknownMembers(element, {"uuid", "name", "sampleRate", "numChannels"}, reading);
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

std::optional<GestureData> readGesture(const JsonValue& element, Reading& reading) {
    noteUnknownMembers(element,
                       {"name", "midiNote", "soundfile", "color", "trimStart", "trimEnd", "fadeIn",
                        "fadeOut", "gain", "low", "mid", "high", "send", "trajectory", "motion",
                        "stereoWidth", "renderOptions"},
                       reading);
    const auto* name = readString(element, "name", reading);
    const auto* key = readInt(element, "midiNote", reading);
    if (name == nullptr || key == nullptr || *key < 0 || *key >= kKeyCount)
        return std::nullopt;
    GestureData gesture;
    gesture.name = *name;
    gesture.key = *key;
    if (const auto* soundfile = readString(element, "soundfile", reading)) {
        if (soundfile->empty() || isPlainFileName(*soundfile))
            gesture.soundfile = *soundfile;
        else
            reading.repaired = true;
    }
    if (const auto* color = readString(element, "color", reading))
        gesture.color = *color;
    readClampedFloatInto(element, "trimStart", kRatioRange, gesture.trimStart, reading);
    readClampedFloatInto(element, "trimEnd", kRatioRange, gesture.trimEnd, reading);
    readClampedFloatInto(element, "fadeIn", kRatioRange, gesture.fadeIn, reading);
    readClampedFloatInto(element, "fadeOut", kRatioRange, gesture.fadeOut, reading);
    const auto mix = [&gesture](MixParameter parameter) -> float& {
        return gesture.mix[static_cast<std::size_t>(parameter)];
    };
    readClampedFloatInto(element, "gain", kGainRange, mix(MixParameter::Gain), reading);
    readClampedFloatInto(element, "low", kBandRange, mix(MixParameter::Low), reading);
    readClampedFloatInto(element, "mid", kBandRange, mix(MixParameter::Mid), reading);
    readClampedFloatInto(element, "high", kBandRange, mix(MixParameter::High), reading);
    readClampedFloatInto(element, "send", kSendRange, mix(MixParameter::Send), reading);
    readList(element, "trajectory", gesture.trajectory, readNode, reading);
    readList(element, "motion", gesture.motion, readMotionNode, reading);
    readList(element, "stereoWidth", gesture.stereoWidth, readWidthNode, reading);
    readRenderOptions(element, gesture.renderOptions, reading);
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

    const JsonValue root(Object{
        {"name", JsonValue(state.name.value_or(std::string()))},
        {"size",
         Object{
             {"width", number(state.width.value_or(RoomDefaults::dimension))},
             {"height", number(state.height.value_or(RoomDefaults::dimension))},
             {"depth", number(state.depth.value_or(RoomDefaults::dimension))},
         }},
        {"masterGain", number(state.masterGain.value_or(RoomDefaults::masterGain))},
        {"acoustics",
         Object{
             {"absorption", number(state.absorption.value_or(RoomDefaults::absorption))},
             {"hfDamping", number(state.hfDamping.value_or(RoomDefaults::hfDamping))},
             {"scattering", number(state.scattering.value_or(RoomDefaults::scattering))},
             {"rt60", number(state.rt60.value_or(RoomDefaults::rt60))},
         }},
        {"samples", std::move(samples)},
        {"gestures", std::move(gestures)},
    });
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
    noteUnknownMembers(root, {"name", "size", "masterGain", "acoustics", "samples", "gestures"},
                       reading);

    RoomState state;
    if (const auto* name = readString(root, "name", reading))
        state.name = *name;

    // A "size" or "acoustics" of another kind leaves all of its fields absent.
    if (const auto* size = readObject(root, "size", reading)) {
        noteUnknownMembers(*size, {"width", "height", "depth"}, reading);
        state.width =
            readFloatInRange(*size, "width", kMinRoomDimension, kMaxRoomDimension, reading);
        state.height =
            readFloatInRange(*size, "height", kMinRoomDimension, kMaxRoomDimension, reading);
        state.depth =
            readFloatInRange(*size, "depth", kMinRoomDimension, kMaxRoomDimension, reading);
    }
    state.masterGain = readClampedFloat(root, "masterGain", kMasterGainRange, reading);
    if (const auto* acoustics = readObject(root, "acoustics", reading)) {
        noteUnknownMembers(*acoustics, {"absorption", "hfDamping", "scattering", "rt60"}, reading);
        state.absorption = readFloatInRange(*acoustics, "absorption", 0.0f, 1.0f, reading);
        state.hfDamping = readFloatInRange(*acoustics, "hfDamping", 0.0f, 1.0f, reading);
        state.scattering = readFloatInRange(*acoustics, "scattering", 0.0f, 1.0f, reading);
        state.rt60 = readFloatInRange(*acoustics, "rt60", kMinRt60, kMaxRt60, reading);
    }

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
