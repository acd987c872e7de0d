#pragma once

#include <cstdint>

namespace tk::qel::audio {

// Converts frame counts between two sample rates: n source frames span
// n * destination / source destination frames. Whole-number rates (every rate
// a host or a sound file uses) are reduced to a fraction and computed exactly
// in integers, so a count that should land on a whole frame never drifts to
// the next one; other rates fall back to long double.
class FrameRatio {
public:
    // Both rates must be positive; the caller checks.
    FrameRatio(double sourceRate, double destinationRate) noexcept;

    // ceil(frames * destination / source)
    std::uint64_t ceilScaled(std::uint64_t frames) const noexcept;
    // round(frames * destination / source), halves away from zero.
    std::uint64_t roundScaled(std::uint64_t frames) const noexcept;
    // frames * destination / source as a real number.
    long double scaled(std::uint64_t frames) const noexcept;
    // frames * source / destination as a real number: the source span of a
    // destination-frame count.
    long double unscaled(std::uint64_t frames) const noexcept;
    // The smallest source-frame count > 0 whose scaled count is whole
    // (source / gcd); 1 when the rates are not whole numbers.
    std::uint64_t period() const noexcept { return exact_ ? denominator_ : 1; }
    // Whether the rates are whole numbers and the arithmetic exact.
    bool isExact() const noexcept { return exact_; }

private:
    bool exact_ = false;
    std::uint64_t numerator_ = 1;
    std::uint64_t denominator_ = 1;
    long double ratio_ = 1.0L;
};

} // namespace tk::qel::audio
