#pragma once

#include <cstddef>

namespace tk::dsp {

// Counts up to limit - 1 and wraps to 0.
struct Counter {
    std::size_t limit;
    std::size_t value = 0;

    // Advances by one; true when the count wrapped to 0.
    bool count() noexcept {
        value = value + 1 < limit ? value + 1 : 0;
        return value == 0;
    }

    void reset() noexcept { value = 0; }
};

} // namespace tk::dsp
