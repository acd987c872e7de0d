#pragma once

#include <string>
#include <type_traits>

namespace tk::qel::test {

// A value other than `current` that the model takes for a declared setting:
// a number moved inside the setting's range, a flag turned over, a text
// lengthened (a stored file name stays one), a curve with one node more.
template <typename Setting, typename T>
T anotherSettingValue(const Setting& setting, const T& current) {
    if constexpr (std::is_same_v<T, float>) {
        const float step = (setting.range.high - setting.range.low) / 7.0f;
        return current + step <= setting.range.high ? current + step : current - step;
    } else if constexpr (std::is_same_v<T, int>) {
        return current < setting.range.high ? current + 1 : current - 1;
    } else if constexpr (std::is_same_v<T, bool>) {
        return !current;
    } else if constexpr (std::is_same_v<T, std::string>) {
        return current + "x";
    } else {
        T nodes = current;
        nodes.push_back(nodes.empty() ? typename T::value_type{} : nodes.back());
        return nodes;
    }
}

} // namespace tk::qel::test
