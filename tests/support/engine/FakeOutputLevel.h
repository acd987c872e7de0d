#pragma once

#include <array>
#include <cstddef>

#include "core/engine/IOutputLevel.h"

namespace tk::qel::test {

// The engine's output meters without an engine: the peaks are whatever the
// test sets, as the audio thread would publish them; a channel beyond the
// second reads 0.
class FakeOutputLevel : public core::IOutputLevel {
public:
    float getPeakLevel(std::size_t channel) const override {
        return channel < peaks.size() ? peaks[channel] : 0.0f;
    }

    std::array<float, 2> peaks{0.0f, 0.0f};
};

} // namespace tk::qel::test
