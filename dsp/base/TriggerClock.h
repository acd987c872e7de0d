#pragma once

#include <cstddef>
#include <optional>

namespace tk::dsp {

// Measures the periods between triggers (non-zero samples): the samples since
// the previous trigger, the trigger's own sample counting into the next
// period; before the first trigger, the samples since construction.
struct TriggerClock {
    std::size_t samplesSinceTrigger = 0;

    // Advances by one sample; for a trigger, returns the period it ends.
    std::optional<std::size_t> tick(float sample) noexcept {
        std::optional<std::size_t> period;
        if (sample != 0.0f) {
            period = samplesSinceTrigger;
            samplesSinceTrigger = 0;
        }
        ++samplesSinceTrigger;
        return period;
    }
};

} // namespace tk::dsp
