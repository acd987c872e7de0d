/*
 * Holds one JSON node as a variant, each constructor fixing its kind for good unless the value is
 * assigned over. The accessors only look at that kind, and the property lookup goes through
 * asObject().
 */
#include "core/storage/JsonValue.h"

namespace tk::qel::core {

JsonValue::JsonValue(std::string text)
    : content_(std::in_place_type<std::string>, std::move(text)) {}
// Without this overload a string literal would pick the bool constructor, since pointer to bool
// outranks a conversion to std::string. The text must not be null.
JsonValue::JsonValue(const char* text)
    : content_(std::in_place_type<std::string>, text) {}
JsonValue::JsonValue(int number)
    : content_(std::in_place_type<int>, number) {}
JsonValue::JsonValue(double number)
    : content_(std::in_place_type<double>, number) {}
JsonValue::JsonValue(bool flag)
    : content_(std::in_place_type<bool>, flag) {}
JsonValue::JsonValue(Array elements)
    : content_(std::in_place_type<Array>, std::move(elements)) {}
JsonValue::JsonValue(Object members)
    : content_(std::in_place_type<Object>, std::move(members)) {}

const std::string* JsonValue::asString() const {
    return std::get_if<std::string>(&content_);
}
const int* JsonValue::asInt() const {
    return std::get_if<int>(&content_);
}
const double* JsonValue::asDouble() const {
    return std::get_if<double>(&content_);
}
const bool* JsonValue::asBool() const {
    return std::get_if<bool>(&content_);
}
const JsonValue::Array* JsonValue::asArray() const {
    return std::get_if<Array>(&content_);
}
const JsonValue::Object* JsonValue::asObject() const {
    return std::get_if<Object>(&content_);
}

const JsonValue* JsonValue::getProperty(const std::string& key) const {
    const auto* members = asObject();
    if (members == nullptr)
        return nullptr;
    // Linear in the number of members, which leaves their order and repeats untouched.
    for (const auto& [name, value] : *members)
        if (name == key)
            return &value;
    return nullptr;
}

bool operator==(const JsonValue& a, const JsonValue& b) {
    // The variant compares the kinds first, so the integer 1 and the double 1.0 are unequal.
    return a.content_ == b.content_;
}

} // namespace tk::qel::core
