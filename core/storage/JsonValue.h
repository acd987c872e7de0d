#pragma once

#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace tk::qel::core {

// The core's own JSON document model, free of any framework: a string, a
// 32-bit integer, a double, a boolean, an array or an object. There is no
// null kind (the text service turns a JSON null into a string). Integer and
// double are distinct kinds and no accessor converts one into the other.
// An object keeps its members in the order given; keys may repeat and are
// neither merged nor sorted.
//
// A plain value: copying copies the whole tree. Pointers returned by the
// accessors stay valid while the value they point into lives unchanged.
class JsonValue {
public:
    using Array = std::vector<JsonValue>;
    using Member = std::pair<std::string, JsonValue>;
    using Object = std::vector<Member>;

    JsonValue(std::string text);
    JsonValue(const char* text);
    JsonValue(int number);
    JsonValue(double number);
    JsonValue(bool flag);
    JsonValue(Array elements);
    JsonValue(Object members);

    // Each gives the held content, or null when the kind differs. Never throws.
    const std::string* asString() const;
    const int* asInt() const;
    const double* asDouble() const;
    const bool* asBool() const;
    const Array* asArray() const;
    const Object* asObject() const;

    // The value of the first member whose key equals `key` byte for byte;
    // null when this is not an object or no member matches.
    const JsonValue* getProperty(const std::string& key) const;

    // Same kind and equal content: doubles by IEEE comparison (NaN never
    // equal), arrays and objects element by element in order.
    friend bool operator==(const JsonValue& a, const JsonValue& b);
    friend bool operator!=(const JsonValue& a, const JsonValue& b) { return !(a == b); }

private:
    std::variant<std::string, int, double, bool, Array, Object> content_;
};

} // namespace tk::qel::core
