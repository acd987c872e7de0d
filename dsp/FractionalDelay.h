#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace tk::dsp {

// A ring of past samples read at fractional delays with 4-point Catmull-Rom
// interpolation. Delay 0 is the latest sample written; delays past the ring's
// length read its oldest sample. Defined inline: the delay line calls read()
// for every sample.
class FractionalDelay {
public:
    explicit FractionalDelay(std::size_t size) : buffer_(size, 0.0f) {}

    void write(float sample) noexcept
    {
        if (buffer_.empty())
            return;
        buffer_[writeIndex_] = sample;
        if (++writeIndex_ == buffer_.size())
            writeIndex_ = 0;
    }

    // delaySamples: non-finite or negative values count as 0. An empty ring gives 0.
    float read(float delaySamples) const noexcept
    {
        if (buffer_.empty())
            return 0.0f;
        if (!std::isfinite(delaySamples) || delaySamples < 0.0f)
            delaySamples = 0.0f;
        // From here on every tap is capped at the oldest sample, and the
        // interpolation of four equal values is that value. Returning early
        // also keeps the integer conversion below in range.
        if (delaySamples >= static_cast<float>(buffer_.size()))
            return past(buffer_.size() - 1);

        const std::size_t d0 = static_cast<std::size_t>(delaySamples);
        const float f = delaySamples - static_cast<float>(d0);
        const float ym1 = past(d0 < 1 ? 0 : d0 - 1);
        const float y0 = past(d0);
        const float y1 = past(d0 + 1);
        const float y2 = past(d0 + 2);
        // Catmull-Rom (cubic Hermite with centred-difference tangents).
        return y0
               + f * (0.5f * (y1 - ym1)
                      + f * ((ym1 - 2.5f * y0 + 2.0f * y1 - 0.5f * y2)
                             + f * (1.5f * (y0 - y1) + 0.5f * (y2 - ym1))));
    }

    std::size_t size() const noexcept { return buffer_.size(); }

private:
    // The sample written k steps before the latest, k capped at size - 1.
    float past(std::size_t k) const noexcept
    {
        const std::size_t size = buffer_.size();
        k = std::min(k, size - 1);
        // writeIndex_ is one past the latest sample; the index lies in
        // 0 .. 2 size - 2, so one subtraction wraps it (no division per tap).
        std::size_t index = writeIndex_ + size - 1 - k;
        if (index >= size)
            index -= size;
        return buffer_[index];
    }

    std::vector<float> buffer_;
    std::size_t writeIndex_ = 0;
};

} // namespace tk::dsp
