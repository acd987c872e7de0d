#pragma once

#include <algorithm>
#include <cstddef>

namespace tk::dsp {

// One period of a phase ramp of length samples. The phase rises by 1 / length
// per sample, scaled by 1 / duty, so it passes 1 at duty * length; duties below
// 0.001 count as 0.001.
struct Cycle {
    std::size_t length;
    std::size_t position = 0;
    float step;
    float scale;

    Cycle(std::size_t cycleLength, float duty)
        : length(cycleLength)
        , step(1.0f / static_cast<float>(cycleLength))
        , scale(duty < 0.001f ? 999.99994f : 1.0f / std::min(duty, 1.0f)) {}

    float phase() const noexcept { return step * static_cast<float>(position) * scale; }
    void advance() noexcept { ++position; }
    bool isEnded() const noexcept { return position >= length; }
};

} // namespace tk::dsp
