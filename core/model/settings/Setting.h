#pragma once

#include <array>
#include <charconv>
#include <cstddef>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "core/values/IValue.h"

namespace tk::qel::core {

// One setting of a room or a gesture, declared once: where room.json keeps
// it, what reading accepts, what a new room or gesture starts with, how its
// control is labelled, and what else follows it (the file, the render, the
// engine). The model's value and the plain record's field are reached through
// the two accessors, so the model keeps its named values while everything
// that handles settings one by one (the plain copy, the room file, the
// autosave, the render triggers, the controls) walks the declarations.
//
// `Owner` is the model object that holds the value (Room, Gesture), `Data`
// its plain copy (RoomState, GestureData) and `Slot` the field's type there
// (an optional where the plain copy may lack the value).

// What reading room.json does with a number outside a setting's range.
enum class OutOfRange {
    Clamp,  // takes the nearest end of the range
    Drop,   // takes nothing: the record keeps what it held
    Reject, // takes nothing, and the whole record is skipped
};

// Whether a setting changes a gesture's binaural render.
enum class RenderInput {
    None,
    // The render is made from it: a change renders again.
    Direct,
    // The gesture's dry clip is made from it (and stored under a name made
    // from it): a change brings a new dry clip, and the render follows that.
    DryClip,
};

struct SettingUse {
    // room.json holds it, so a change must reach the disk.
    bool saved = true;
    RenderInput render = RenderInput::None;
    // The audio engine applies it while playing.
    bool engine = false;
};

// How a control presents the setting.
struct SettingLabel {
    // Beside or on the control.
    const char* name = "";
    // After the number, where the control shows one; empty for a ratio.
    const char* unit = "";
    const char* tooltip = "";
    // Decimals of the number shown.
    int decimals = 0;
};

template <typename T>
struct SettingRange {
    T low{};
    T high{};
};

namespace detail {

// What a declaration gives as the initial value: a number or a flag as it
// is, a text as a literal, a curve as the function that makes it.
template <typename T>
struct InitialOf {
    using type = T;
};
template <>
struct InitialOf<std::string> {
    using type = const char*;
};
template <typename Node>
struct InitialOf<std::vector<Node>> {
    using type = std::vector<Node> (*)();
};

// Only numbers have a range.
struct NoRange {};
template <typename T>
using RangeOf = std::conditional_t<std::is_arithmetic_v<T>, SettingRange<T>, NoRange>;

} // namespace detail

// One declaration. The value type says what kind of setting it is: a number
// (float, or int for a key) with a range, a flag, a text, or a curve (a list
// of nodes that reading takes whole or not at all). Members that do not
// apply to a kind keep their defaults.
template <typename Owner, typename Data, typename T, typename Slot = T>
struct Setting {
    using Value = T;
    using OwnerType = Owner;
    using DataType = Data;
    using SlotType = Slot;

    // The object of room.json that holds the key, or null for the owner's own
    // object. Settings of one group are declared one after the other.
    const char* group = nullptr;
    const char* key = "";
    typename detail::InitialOf<T>::type initial{};
    // Numbers only: the range reading takes and the controls span.
    detail::RangeOf<T> range{};
    OutOfRange outOfRange = OutOfRange::Clamp;
    // A record whose member is missing or of another kind is skipped.
    bool required = false;
    // Texts only: reading drops a text this refuses.
    bool (*accepts)(const std::string&) = nullptr;
    SettingLabel label{};
    SettingUse use{};
    IValue<T>& (*model)(Owner&) = nullptr;
    Slot& (*data)(Data&) = nullptr;

    // The model's value; the accessor only finds it, so a const owner is
    // safe to pass through it.
    const IValue<T>& valueOf(const Owner& owner) const { return model(const_cast<Owner&>(owner)); }
    IValue<T>& valueOf(Owner& owner) const { return model(owner); }
    const Slot& slotOf(const Data& record) const { return data(const_cast<Data&>(record)); }
    Slot& slotOf(Data& record) const { return data(record); }
};

namespace detail {

template <typename Element, typename Visit>
constexpr void visitSetting(const Element& element, Visit& visit) {
    if constexpr (requires { element.size(); }) {
        for (const auto& setting : element)
            visit(setting);
    } else {
        visit(element);
    }
}

} // namespace detail

// Calls `visit` with every setting of a table, in declaration order (the
// order of room.json). A table is a tuple whose elements are settings or
// arrays of settings handled alike (e.g. the five mixer levels).
template <typename Table, typename Visit>
constexpr void forEachSetting(const Table& table, Visit&& visit) {
    std::apply([&visit](const auto&... element) { (detail::visitSetting(element, visit), ...); },
               table);
}

// The value a new room or gesture starts with.
template <typename Owner, typename Data, typename T, typename Slot>
T initialValueOf(const Setting<Owner, Data, T, Slot>& setting) {
    if constexpr (std::is_same_v<T, std::string>)
        return setting.initial != nullptr ? std::string(setting.initial) : std::string();
    else if constexpr (requires { setting.initial(); })
        return setting.initial != nullptr ? setting.initial() : T();
    else
        return setting.initial;
}

// A float of a declaration as a control's double: the shortest decimal that
// reads back as the float (0.2f gives 0.2, not 0.200000002980232), so that a
// range end or an initial value is the number a user reads and types.
inline double controlValueOf(float value) {
    std::array<char, 32> text{};
    const auto written = std::to_chars(text.data(), text.data() + text.size(), value);
    double decimal = 0.0;
    std::from_chars(text.data(), written.ptr, decimal);
    return decimal;
}

// The number of settings of a table that `matches` accepts.
template <typename Table, typename Matches>
constexpr std::size_t countSettings(const Table& table, Matches matches) {
    std::size_t count = 0;
    forEachSetting(table, [&count, &matches](const auto& setting) {
        if (matches(setting.use))
            ++count;
    });
    return count;
}

} // namespace tk::qel::core
