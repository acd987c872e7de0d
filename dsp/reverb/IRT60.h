#pragma once

#include <chrono>
#include <vector>

namespace tk::dsp {

// An exponential decay envelope that falls by 60 dB over the reverberation time.
class IRT60 {
public:
    virtual ~IRT60() = default;

    virtual void setRT60(const std::chrono::duration<float>& seconds) = 0;
    // Applies the decay in place (and a short raised-cosine fade to 0 at the end).
    virtual void process(std::vector<float>& signal) const = 0;
};

} // namespace tk::dsp
