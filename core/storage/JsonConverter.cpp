#include "core/storage/JsonConverter.h"

#include "core/engine/EngineConstants.h"
#include "core/model/RoomDefaults.h"
#include "core/storage/IJsonSerializer.h"
#include "core/storage/PlainFileName.h"

#include <bitset>
#include <limits>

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

// A JSON integer or double, as a float.
std::optional<float> readFloat(const JsonValue& object, const std::string& key) {
    const auto* member = object.getProperty(key);
    if (member == nullptr)
        return std::nullopt;
    if (const auto* real = member->asDouble())
        return narrowToFloat(*real);
    if (const auto* integer = member->asInt())
        return narrowToFloat(static_cast<double>(*integer));
    return std::nullopt;
}

std::optional<float> readFloatInRange(const JsonValue& object, const std::string& key, float low,
                                      float high) {
    const auto value = readFloat(object, key);
    if (value && *value >= low && *value <= high)
        return value;
    return std::nullopt;
}

const std::string* readString(const JsonValue& object, const std::string& key) {
    const auto* member = object.getProperty(key);
    return member == nullptr ? nullptr : member->asString();
}

const int* readInt(const JsonValue& object, const std::string& key) {
    const auto* member = object.getProperty(key);
    return member == nullptr ? nullptr : member->asInt();
}

void readBool(const JsonValue& object, const std::string& key, bool& target) {
    const auto* member = object.getProperty(key);
    if (const auto* flag = member == nullptr ? nullptr : member->asBool())
        target = *flag;
}

void readFloatInto(const JsonValue& object, const std::string& key, float& target) {
    if (const auto value = readFloat(object, key))
        target = *value;
}

std::optional<TrajectoryPoint> readPoint(const JsonValue* point) {
    if (point == nullptr)
        return std::nullopt;
    const auto x = readFloat(*point, "x");
    const auto y = readFloat(*point, "y");
    const auto z = readFloat(*point, "z");
    if (!x || !y || !z)
        return std::nullopt;
    return TrajectoryPoint{*x, *y, *z};
}

std::optional<TrajectoryNode> readNode(const JsonValue& element) {
    const auto position = readPoint(element.getProperty("position"));
    const auto handleIn = readPoint(element.getProperty("handleIn"));
    const auto handleOut = readPoint(element.getProperty("handleOut"));
    if (!position || !handleIn || !handleOut)
        return std::nullopt;
    TrajectoryNode node{*position, *handleIn, *handleOut, false, false};
    readBool(element, "handleInCustomised", node.handleInCustomised);
    readBool(element, "handleOutCustomised", node.handleOutCustomised);
    return node;
}

// Reads `key` when it is an array: every element through `readElement`; the
// first element that fails empties the whole list. Anything but an array
// leaves `target` as it was.
template <typename Node, typename Read>
void readList(const JsonValue& object, const std::string& key, std::vector<Node>& target,
              Read readElement) {
    const auto* member = object.getProperty(key);
    const auto* elements = member == nullptr ? nullptr : member->asArray();
    if (elements == nullptr)
        return;
    std::vector<Node> nodes;
    nodes.reserve(elements->size());
    for (const auto& element : *elements) {
        auto node = readElement(element);
        if (!node) {
            nodes.clear();
            break;
        }
        nodes.push_back(*node);
    }
    target = std::move(nodes);
}

std::optional<MotionNode> readMotionNode(const JsonValue& element) {
    const auto time = readFloat(element, "time");
    const auto position = readFloat(element, "position");
    if (!time || !position)
        return std::nullopt;
    return MotionNode{*time, *position};
}

std::optional<WidthNode> readWidthNode(const JsonValue& element) {
    const auto time = readFloat(element, "time");
    const auto width = readFloat(element, "width");
    if (!time || !width)
        return std::nullopt;
    return WidthNode{*time, *width};
}

void readRenderOptions(const JsonValue& gesture, RenderOptionsData& options) {
    const auto* member = gesture.getProperty("renderOptions");
    if (member == nullptr || member->asObject() == nullptr)
        return;
    readBool(*member, "direct", options.direct);
    readBool(*member, "firstOrderReflections", options.firstOrderReflections);
    readBool(*member, "secondOrderReflections", options.secondOrderReflections);
    readBool(*member, "thirdOrderReflections", options.thirdOrderReflections);
    readBool(*member, "fourthOrderReflections", options.fourthOrderReflections);
    options.doppler = readFloatInRange(*member, "doppler", 0.0f, kMaxDoppler).value_or(kMaxDoppler);
}

std::optional<Sample> readSample(const JsonValue& element) {
    const auto* uuid = readString(element, "uuid");
    const auto* name = readString(element, "name");
    if (uuid == nullptr || name == nullptr || !isPlainFileName(*uuid))
        return std::nullopt;
    Sample sample;
    sample.uuid = *uuid;
    sample.name = *name;
    sample.sampleRate = readFloat(element, "sampleRate").value_or(0.0f);
    const auto* channels = readInt(element, "numChannels");
    sample.numChannels = channels == nullptr ? 1 : *channels;
    return sample;
}

std::optional<GestureData> readGesture(const JsonValue& element) {
    const auto* name = readString(element, "name");
    const auto* key = readInt(element, "midiNote");
    if (name == nullptr || key == nullptr || *key < 0 || *key >= kKeyCount)
        return std::nullopt;
    GestureData gesture;
    gesture.name = *name;
    gesture.key = *key;
    if (const auto* soundfile = readString(element, "soundfile"))
        if (soundfile->empty() || isPlainFileName(*soundfile))
            gesture.soundfile = *soundfile;
    if (const auto* color = readString(element, "color"))
        gesture.color = *color;
    readFloatInto(element, "trimStart", gesture.trimStart);
    readFloatInto(element, "trimEnd", gesture.trimEnd);
    readFloatInto(element, "fadeIn", gesture.fadeIn);
    readFloatInto(element, "fadeOut", gesture.fadeOut);
    readFloatInto(element, "gain", gesture.mix[static_cast<std::size_t>(MixParameter::Gain)]);
    readFloatInto(element, "low", gesture.mix[static_cast<std::size_t>(MixParameter::Low)]);
    readFloatInto(element, "mid", gesture.mix[static_cast<std::size_t>(MixParameter::Mid)]);
    readFloatInto(element, "high", gesture.mix[static_cast<std::size_t>(MixParameter::High)]);
    readFloatInto(element, "send", gesture.mix[static_cast<std::size_t>(MixParameter::Send)]);
    readList(element, "trajectory", gesture.trajectory, readNode);
    readList(element, "motion", gesture.motion, readMotionNode);
    readList(element, "stereoWidth", gesture.stereoWidth, readWidthNode);
    readRenderOptions(element, gesture.renderOptions);
    return gesture;
}

const Array* readArray(const JsonValue& object, const std::string& key) {
    const auto* member = object.getProperty(key);
    return member == nullptr ? nullptr : member->asArray();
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
    if (!parsed)
        return std::nullopt;
    const JsonValue& root = *parsed;

    RoomState state;
    if (const auto* name = readString(root, "name"))
        state.name = *name;

    // getProperty of a value that is not an object is null, so a "size" or
    // "acoustics" of any other kind leaves all of its fields absent.
    if (const auto* size = root.getProperty("size")) {
        state.width = readFloatInRange(*size, "width", kMinRoomDimension, kMaxRoomDimension);
        state.height = readFloatInRange(*size, "height", kMinRoomDimension, kMaxRoomDimension);
        state.depth = readFloatInRange(*size, "depth", kMinRoomDimension, kMaxRoomDimension);
    }
    state.masterGain = readFloat(root, "masterGain");
    if (const auto* acoustics = root.getProperty("acoustics")) {
        state.absorption = readFloatInRange(*acoustics, "absorption", 0.0f, 1.0f);
        state.hfDamping = readFloatInRange(*acoustics, "hfDamping", 0.0f, 1.0f);
        state.scattering = readFloatInRange(*acoustics, "scattering", 0.0f, 1.0f);
        state.rt60 = readFloatInRange(*acoustics, "rt60", kMinRt60, kMaxRt60);
    }

    if (const auto* samples = readArray(root, "samples"))
        for (const auto& element : *samples)
            if (auto sample = readSample(element))
                state.samples.push_back(std::move(*sample));

    if (const auto* gestures = readArray(root, "gestures")) {
        // One gesture per key: a later gesture on a key already read is
        // skipped, so a room never holds two.
        std::bitset<kKeyCount> usedKeys;
        state.gestures.emplace();
        for (const auto& element : *gestures) {
            auto gesture = readGesture(element);
            if (!gesture || usedKeys.test(static_cast<std::size_t>(gesture->key)))
                continue;
            usedKeys.set(static_cast<std::size_t>(gesture->key));
            state.gestures->push_back(std::move(*gesture));
        }
    }
    return state;
}

} // namespace tk::qel::core
