#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace tk::dsp {

// A ring of past samples read at fractional delays with 4-point Catmull-Rom
// interpolation. Delay 0 is the latest sample written; delays past the ring's
// length read its oldest sample.
//
// Storage: the ring keeps `size` samples (the logical length every delay is
// measured against) in a physical ring of size + kChunk slots, so that
// writeAndRead() can store a whole chunk before it reads and still find every
// sample a delay of up to size - 1 reaches; the first three slots are mirrored
// behind the end, so the four taps of a read always lie side by side.
class FractionalDelay {
public:
    explicit FractionalDelay(std::size_t size)
        : size_(size)
        , ringLength_(size == 0 ? 0 : size + kChunk)
        , buffer_(size == 0 ? 0 : ringLength_ + kMirrored, 0.0f) {}

    void write(float sample) noexcept {
        if (size_ == 0)
            return;
        store(writeIndex_, sample);
        if (++writeIndex_ == ringLength_)
            writeIndex_ = 0;
    }

    // delaySamples: non-finite or negative values count as 0. An empty ring gives 0.
    float read(float delaySamples) const noexcept {
        if (size_ == 0)
            return 0.0f;
        return readFrom(writeIndex_ == 0 ? ringLength_ - 1 : writeIndex_ - 1, delaySamples);
    }

    // For i = 0 .. n-1: write(x[i]), then out[i] = read(delays[i]), with the
    // same results bit for bit. out may be x or delays (the same array, not a
    // shifted part of it). Allocates nothing.
    void writeAndRead(const float* x, const float* delays, float* out, std::size_t n) noexcept;

    std::size_t size() const noexcept { return size_; }

private:
    // Samples a chunk of writeAndRead() writes before it reads them back.
    static constexpr std::size_t kChunk = 256;
    static constexpr std::size_t kMirrored = 3;

    void prefetchNext(std::size_t n, float delay) const noexcept;

    void store(std::size_t index, float sample) noexcept {
        buffer_[index] = sample;
        if (index < kMirrored)
            buffer_[ringLength_ + index] = sample;
    }

    // read() as if the latest sample sat at slot `latest`.
    float readFrom(std::size_t latest, float delaySamples) const noexcept {
        if (!std::isfinite(delaySamples) || delaySamples < 0.0f)
            delaySamples = 0.0f;
        // From here on every tap is capped at the oldest sample, and the
        // interpolation of four equal values is that value. Returning early
        // also keeps the integer conversion below in range.
        if (delaySamples >= static_cast<float>(size_))
            return past(latest, size_ - 1);

        const std::size_t d0 = static_cast<std::size_t>(delaySamples);
        const float f = delaySamples - static_cast<float>(d0);
        const float ym1 = past(latest, d0 < 1 ? 0 : d0 - 1);
        const float y0 = past(latest, d0);
        const float y1 = past(latest, d0 + 1);
        const float y2 = past(latest, d0 + 2);
        return interpolate(f, ym1, y0, y1, y2);
    }

    // Catmull-Rom (cubic Hermite with centred-difference tangents).
    static float interpolate(float f, float ym1, float y0, float y1, float y2) noexcept {
        return y0 + f * (0.5f * (y1 - ym1) + f * ((ym1 - 2.5f * y0 + 2.0f * y1 - 0.5f * y2) +
                                                  f * (1.5f * (y0 - y1) + 0.5f * (y2 - ym1))));
    }

    // The sample written k steps before the one at slot `latest`, k capped at
    // size - 1. latest < ringLength_ and k < ringLength_, so one addition
    // wraps the index (no division per tap).
    float past(std::size_t latest, std::size_t k) const noexcept {
        k = std::min(k, size_ - 1);
        std::size_t index = latest + ringLength_ - k;
        if (index >= ringLength_)
            index -= ringLength_;
        return buffer_[index];
    }

    std::size_t size_;
    std::size_t ringLength_;
    std::vector<float> buffer_;
    std::size_t writeIndex_ = 0;
};

} // namespace tk::dsp
