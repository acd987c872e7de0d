#pragma once

#include <cstddef>
#include <vector>

namespace tk::dsp {

// A ring of past samples read at fractional delays with 4-point Catmull-Rom
// interpolation. Delay 0 is the latest sample written; delays past the ring's
// length read its oldest sample.
class FractionalDelay {
public:
    explicit FractionalDelay(std::size_t size);

    void write(float sample) noexcept;

    // delaySamples: non-finite or negative values count as 0. An empty ring gives 0.
    float read(float delaySamples) const noexcept;

    std::size_t size() const noexcept { return buffer_.size(); }

private:
    // The sample written k steps before the latest, k capped at size - 1.
    float past(std::size_t k) const noexcept;

    std::vector<float> buffer_;
    std::size_t writeIndex_ = 0;
};

} // namespace tk::dsp
