#pragma once

#include <cstdint>

namespace tk::qel::core {

// Which way the key-range scroll button moves the visible key window (12
// keys a press). The values are fixed.
enum class KeyScrollDirection : std::int32_t {
    Down = 0,
    Up = 1,
};

} // namespace tk::qel::core
