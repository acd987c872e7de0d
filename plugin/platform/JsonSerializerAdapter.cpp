/*
 * Joins the serializer interface to the free functions writeJsonText and readJsonText, passing
 * their results on unchanged and keeping no state.
 */
#include "plugin/platform/JsonSerializerAdapter.h"

#include "plugin/platform/JsonTextReader.h"
#include "plugin/platform/JsonTextWriter.h"

namespace tk::qel {

std::string JsonSerializerAdapter::serialize(const core::JsonValue& value) const {
    return writeJsonText(value);
}

std::optional<core::JsonValue> JsonSerializerAdapter::parse(const std::string& text) const {
    return readJsonText(text);
}

} // namespace tk::qel
