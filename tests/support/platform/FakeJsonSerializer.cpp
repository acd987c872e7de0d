/*
 * Trades JSON values for tokens kept in a map, which parse() looks up again; the store sits behind
 * a shared pointer, so const methods can write to it and shared serializers draw their tokens from
 * one count.
 */
#include "support/platform/FakeJsonSerializer.h"

namespace tk::qel::test {

FakeJsonSerializer::FakeJsonSerializer()
    : store(std::make_shared<Store>()) {}

FakeJsonSerializer::FakeJsonSerializer(std::shared_ptr<Store> sharedStore)
    : store(std::move(sharedStore)) {}

std::string FakeJsonSerializer::serialize(const core::JsonValue& value) const {
    const auto text = "json#" + std::to_string(++store->serializedCount);
    // Replaces a value planted earlier under the same token text.
    store->texts.insert_or_assign(text, value);
    store->last = value;
    return text;
}

std::optional<core::JsonValue> FakeJsonSerializer::parse(const std::string& text) const {
    const auto found = store->texts.find(text);
    if (found == store->texts.end())
        return std::nullopt;
    return found->second;
}

void FakeJsonSerializer::setParseResult(const std::string& text, const core::JsonValue& value) {
    store->texts.insert_or_assign(text, value);
}

std::optional<core::JsonValue> FakeJsonSerializer::lastSerialized() const {
    return store->last;
}

std::unique_ptr<FakeJsonSerializer> FakeJsonSerializer::share() const {
    // Uses new because std::make_unique cannot call the private constructor that takes a store.
    return std::unique_ptr<FakeJsonSerializer>(new FakeJsonSerializer(store));
}

} // namespace tk::qel::test
