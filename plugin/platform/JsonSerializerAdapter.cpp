#include "plugin/platform/JsonSerializerAdapter.h"

#include <cstddef>
#include <cstdint>
#include <limits>

#include <juce_core/juce_core.h>

#include "plugin/platform/JsonTextWriter.h"

namespace tk::qel {
namespace {

std::string toUtf8(const juce::String& text) {
    return text.toStdString();
}

core::JsonValue fromVar(const juce::var& value) {
    if (value.isBool())
        return core::JsonValue(static_cast<bool>(value));
    if (value.isInt())
        return core::JsonValue(static_cast<int>(value));
    if (value.isInt64()) {
        // Two's complement narrowing: the low 32 bits.
        const auto wide = static_cast<std::uint64_t>(static_cast<juce::int64>(value));
        return core::JsonValue(static_cast<int>(static_cast<std::uint32_t>(wide)));
    }
    if (value.isDouble())
        return core::JsonValue(static_cast<double>(value));
    if (const auto* elements = value.getArray()) {
        core::JsonValue::Array result;
        result.reserve(static_cast<std::size_t>(elements->size()));
        for (const auto& element : *elements)
            result.push_back(fromVar(element));
        return core::JsonValue(std::move(result));
    }
    if (auto* object = value.getDynamicObject()) {
        core::JsonValue::Object result;
        for (const auto& property : object->getProperties())
            result.emplace_back(toUtf8(property.name.toString()), fromVar(property.value));
        return core::JsonValue(std::move(result));
    }
    return core::JsonValue(toUtf8(value.toString()));
}

} // namespace

std::string JsonSerializerAdapter::serialize(const core::JsonValue& value) const {
    return writeJsonText(value);
}

std::optional<core::JsonValue> JsonSerializerAdapter::parse(const std::string& text) const {
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        return std::nullopt;
    juce::var parsed;
    const auto result = juce::JSON::parse(
        juce::String::fromUTF8(text.data(), static_cast<int>(text.size())), parsed);
    if (result.failed())
        return std::nullopt;
    return fromVar(parsed);
}

} // namespace tk::qel
