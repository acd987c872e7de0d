#pragma once

#include <cstddef>

namespace tk::qel::core {

// Index into GestureData::mix and the mixer's values: the gesture's level,
// the three equaliser bands and the reverb send, all in dB. Each has its
// declaration in kMixSettings, at its index.
enum class MixParameter : int {
    Gain = 0,
    Low = 1,
    Mid = 2,
    High = 3,
    Send = 4,
};

inline constexpr std::size_t kMixParameterCount = 5;

constexpr std::size_t indexOf(MixParameter parameter) {
    return static_cast<std::size_t>(parameter);
}

} // namespace tk::qel::core
