#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace tk::uicore {

// The values [begin, end) that bin k of `bins` covers over `count` values:
// begin = k·count/bins, end = max(begin + 1, (k + 1)·count/bins), never past
// count. Products are taken in 64 bits, so a ten-minute sound at 48 kHz split
// into any number of bins stays within its values. Requires 0 <= k < bins and
// count > 0.
struct PeakBin {
    std::int64_t begin;
    std::int64_t end;
};

PeakBin peakBin(std::int64_t k, std::int64_t count, std::int64_t bins);

// The largest absolute value of every bin; NaN values are skipped. Empty for
// no values or no bins.
std::vector<float> computePeaks(std::span<const float> values, std::int64_t bins);

} // namespace tk::uicore
