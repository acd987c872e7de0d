#pragma once

#include <array>
#include <complex>
#include <cstddef>
#include <vector>

#include "tools/hrtf_tables/MeasuredDirections.h"

namespace tk::tools {

constexpr double kTableRate = 48000.0;
constexpr std::size_t kTableTaps = 256;
using Taps = std::array<float, kTableTaps>;

struct ResponsePair {
    Taps left{};
    Taps right{};
};

// Resamples a measured pair to 48 kHz with libsoxr (very high quality, linear
// phase; the one-shot output is time-aligned, so the onset stays where it
// was), keeps the first 256 taps and fades the last few out with a half
// cosine. The taps are scaled by 44100/48000 so that the filter's frequency
// response keeps its level: a band-limited resampling keeps the waveform, and
// a finer sampling of the same waveform sums to a larger DC gain.
ResponsePair resampleTo48k(const MeasuredResponse& measured);

// A response split into the minimum-phase-plus-delay model (Kulkarni,
// Isabelle and Colburn, "Sensitivity of human subjects to head-related
// transfer-function phase spectra", JASA 105(5), 1999): the minimum-phase
// response with the same magnitude, and the delay of the all-pass remainder.
struct MinimumPhaseSplit {
    Taps response{};
    // Group delay of the excess phase (the measured phase minus the minimum
    // phase) in samples: the least-squares slope through the origin of the
    // unwrapped excess phase over 0..1500 Hz, where it is close to linear and
    // carries the interaural time difference.
    double excessDelay = 0.0;
};

// Minimum-phase versions of responses by the real cepstrum (Oppenheim and
// Schafer, "Discrete-Time Signal Processing", 3rd ed., section 13.8.2):
// fold the cepstrum of log|H| onto positive quefrencies and exponentiate.
// A long transform keeps the cepstral aliasing negligible. One instance serves
// one thread; construct instances on one thread (FFTW planning is not
// thread-safe).
class MinimumPhase {
public:
    explicit MinimumPhase(std::size_t fftSize);
    ~MinimumPhase();
    MinimumPhase(const MinimumPhase&) = delete;
    MinimumPhase& operator=(const MinimumPhase&) = delete;

    MinimumPhaseSplit convert(const Taps& response);

private:
    std::size_t size_;
    double* time_;
    std::complex<double>* spectrum_;
    void* forward_;
    void* inverse_;
    std::vector<double> measuredPhase_;
};

} // namespace tk::tools
