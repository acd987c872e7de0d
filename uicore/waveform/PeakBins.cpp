/*
 * Reduces a run of values to one peak magnitude per bin. computePeaks asks peakBin for each bin's
 * span and hands that span to peakOf, which relies on it lying inside the values.
 */
#include "uicore/waveform/PeakBins.h"

#include <algorithm>
#include <cmath>

namespace tk::uicore {

namespace {

// Eight independent maxima let the compiler keep them in one vector register;
// a comparison that is false for NaN leaves the running peak alone.
float peakOf(const float* values, std::int64_t count) {
    constexpr int kLanes = 8;
    float lanes[kLanes] = {};
    std::int64_t i = 0;
    for (; i + kLanes <= count; i += kLanes)
        for (int lane = 0; lane < kLanes; ++lane) {
            const float a = std::fabs(values[i + lane]);
            lanes[lane] = a > lanes[lane] ? a : lanes[lane];
        }
    float peak = 0.0f;
    for (const float lane : lanes)
        peak = lane > peak ? lane : peak;
    // The last one to seven values that do not fill a group of eight.
    for (; i < count; ++i) {
        const float a = std::fabs(values[i]);
        peak = a > peak ? a : peak;
    }
    return peak;
}

} // namespace

PeakBin peakBin(std::int64_t k, std::int64_t count, std::int64_t bins) {
    const std::int64_t begin = k * count / bins;
    // With more bins than values, neighbours share a value instead of being empty: for 3 values in
    // 6 bins, bins 0 and 1 both cover [0, 1).
    const std::int64_t end = std::min(std::max(begin + 1, (k + 1) * count / bins), count);
    return {begin, end};
}

std::vector<float> computePeaks(std::span<const float> values, std::int64_t bins) {
    const auto count = static_cast<std::int64_t>(values.size());
    if (count == 0 || bins <= 0)
        return {};
    std::vector<float> peaks(static_cast<std::size_t>(bins));
    for (std::int64_t k = 0; k < bins; ++k) {
        const auto bin = peakBin(k, count, bins);
        peaks[static_cast<std::size_t>(k)] = peakOf(values.data() + bin.begin, bin.end - bin.begin);
    }
    return peaks;
}

} // namespace tk::uicore
