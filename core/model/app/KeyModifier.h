#pragma once

#include <cstdint>

namespace tk::qel::core {

// The modifier held while an on-screen key was pressed. The values are fixed.
enum class KeyModifier : std::int32_t {
    None = 0,  // the key is played
    Shift = 1, // the key's gesture is selected and nothing is played
};

} // namespace tk::qel::core
