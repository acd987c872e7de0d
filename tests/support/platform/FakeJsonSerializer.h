#pragma once

#include "core/storage/IJsonSerializer.h"

#include <map>
#include <memory>
#include <string>

namespace tk::qel::test {

// An in-memory JSON text service. serialize() files the value under a new
// token text ("json#1", "json#2", ...) and returns the token; parse() gives
// back the value filed under that text, or a value planted with
// setParseResult(); any other text does not parse. Values therefore cross
// the service unchanged, bit for bit, without any text layout in between.
//
// Copies made with share() see the same store, so a test can keep one while
// a model owns the other.
class FakeJsonSerializer : public core::IJsonSerializer {
public:
    FakeJsonSerializer();

    std::string serialize(const core::JsonValue& value) const override;
    std::optional<core::JsonValue> parse(const std::string& text) const override;

    // Makes `text` parse to `value` from now on.
    void setParseResult(const std::string& text, const core::JsonValue& value);
    // The value last serialized; none before the first call.
    std::optional<core::JsonValue> lastSerialized() const;
    // A new serializer over the same store.
    std::unique_ptr<FakeJsonSerializer> share() const;

private:
    struct Store {
        std::map<std::string, core::JsonValue> texts;
        std::optional<core::JsonValue> last;
        int serializedCount = 0;
    };

    explicit FakeJsonSerializer(std::shared_ptr<Store> sharedStore);

    std::shared_ptr<Store> store;
};

} // namespace tk::qel::test
