/*
 * Scales frame counts between two sample rates. The constructor settles on one of two paths: a
 * reduced integer fraction when both rates are whole, otherwise a long double ratio. Each
 * conversion then branches on that choice.
 */
#include "audio/FrameRatio.h"

#include <cmath>
#include <numeric>

namespace tk::qel::audio {
namespace {
// Whole rates up to this bound keep frames * numerator well inside 64 bits for
// any stream shorter than a few thousand years.
constexpr double kLargestExactRate = 16777216.0;

bool isWholeRate(double rate) noexcept {
    // NaN fails the first comparison, and the upper bound also keeps the later casts to integers
    // in range.
    return rate >= 1.0 && rate <= kLargestExactRate && std::floor(rate) == rate;
}
} // namespace

FrameRatio::FrameRatio(double sourceRate, double destinationRate) noexcept
    : ratio_(static_cast<long double>(destinationRate) / static_cast<long double>(sourceRate)) {
    if (isWholeRate(sourceRate) && isWholeRate(destinationRate)) {
        const auto source = static_cast<std::uint64_t>(sourceRate);
        const auto destination = static_cast<std::uint64_t>(destinationRate);
        // For 44100 to 48000 the divisor is 300, which leaves 160 / 147.
        const std::uint64_t divisor = std::gcd(source, destination);
        exact_ = true;
        numerator_ = destination / divisor;
        denominator_ = source / divisor;
    }
}

std::uint64_t FrameRatio::ceilScaled(std::uint64_t frames) const noexcept {
    // Adding denominator - 1 makes the truncating division round up: at 160 / 147, 1 frame gives
    // 306 / 147 = 2, while 147 frames still give exactly 160.
    if (exact_)
        return (frames * numerator_ + denominator_ - 1) / denominator_;
    return static_cast<std::uint64_t>(std::ceil(scaled(frames)));
}

std::uint64_t FrameRatio::roundScaled(std::uint64_t frames) const noexcept {
    // Doubling both terms keeps the added half in integers: at 160 / 147, 3 frames give (960 +
    // 147) / 294 = 3.
    if (exact_)
        return (2 * frames * numerator_ + denominator_) / (2 * denominator_);
    return static_cast<std::uint64_t>(std::floor(scaled(frames) + 0.5L));
}

long double FrameRatio::scaled(std::uint64_t frames) const noexcept {
    if (exact_)
        return static_cast<long double>(frames) * static_cast<long double>(numerator_) /
               static_cast<long double>(denominator_);
    return static_cast<long double>(frames) * ratio_;
}

long double FrameRatio::unscaled(std::uint64_t frames) const noexcept {
    if (exact_)
        return static_cast<long double>(frames) * static_cast<long double>(denominator_) /
               static_cast<long double>(numerator_);
    return static_cast<long double>(frames) / ratio_;
}

} // namespace tk::qel::audio
