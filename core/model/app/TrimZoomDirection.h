#pragma once

#include <cstdint>

namespace tk::qel::core {

// Which way a trim zoom button zooms. The values are fixed.
enum class TrimZoomDirection : std::int32_t {
    In = 0,
    Out = 1,
};

} // namespace tk::qel::core
