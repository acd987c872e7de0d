/*
 * Forwards both directions of the JSON text service to the free functions writeJsonText and
 * readJsonText, keeping no state of its own between calls.
 */
#include "plugin/platform/storage/JsonSerializerAdapter.h"

#include "plugin/platform/storage/JsonTextReader.h"
#include "plugin/platform/storage/JsonTextWriter.h"

namespace tk::qel {

std::string JsonSerializerAdapter::serialize(const core::JsonValue& value) const {
    return writeJsonText(value);
}

std::optional<core::JsonValue> JsonSerializerAdapter::parse(const std::string& text) const {
    return readJsonText(text);
}

} // namespace tk::qel
