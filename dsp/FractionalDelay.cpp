#include "dsp/FractionalDelay.h"

#include <algorithm>
#include <cmath>

namespace tk::dsp {

FractionalDelay::FractionalDelay(std::size_t size) : buffer_(size, 0.0f) {}

void FractionalDelay::write(float sample) noexcept
{
    if (buffer_.empty())
        return;
    buffer_[writeIndex_] = sample;
    if (++writeIndex_ == buffer_.size())
        writeIndex_ = 0;
}

float FractionalDelay::past(std::size_t k) const noexcept
{
    const std::size_t size = buffer_.size();
    k = std::min(k, size - 1);
    // writeIndex_ is one past the latest sample.
    return buffer_[(writeIndex_ + size - 1 - k) % size];
}

float FractionalDelay::read(float delaySamples) const noexcept
{
    if (buffer_.empty())
        return 0.0f;
    if (!std::isfinite(delaySamples) || delaySamples < 0.0f)
        delaySamples = 0.0f;
    // From here on every tap is capped at the oldest sample, and the
    // interpolation of four equal values is that value. Returning early also
    // keeps the integer conversion below in range.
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
                  + f * ((ym1 - 2.5f * y0 + 2.0f * y1 - 0.5f * y2) + f * (1.5f * (y0 - y1) + 0.5f * (y2 - ym1))));
}

} // namespace tk::dsp
