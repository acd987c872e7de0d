#include "tools/hrtf_tables/HrirConversion.h"

#include <fftw3.h>
#include <soxr.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

namespace tk::tools {
namespace {
// Half-cosine fade over the last taps: the resampled response runs about 23
// taps past 256, so the cut must not leave a step.
constexpr std::size_t kFadeTaps = 16;
// Upper edge of the band over which the excess phase is fitted.
constexpr double kExcessPhaseBandHz = 1500.0;
} // namespace

ResponsePair resampleTo48k(const MeasuredResponse& measured) {
    std::array<float, 2 * kMeasuredFrames> interleaved{};
    for (std::size_t i = 0; i < kMeasuredFrames; ++i) {
        interleaved[2 * i] = measured.left[i];
        interleaved[2 * i + 1] = measured.right[i];
    }
    const auto outFrames = static_cast<std::size_t>(
        std::lround(kTableRate * static_cast<double>(kMeasuredFrames) / kMeasuredRate));
    std::vector<float> out(2 * outFrames, 0.0f);
    const soxr_io_spec_t io = soxr_io_spec(SOXR_FLOAT32_I, SOXR_FLOAT32_I);
    const soxr_quality_spec_t quality = soxr_quality_spec(SOXR_VHQ, SOXR_LINEAR_PHASE);
    const soxr_runtime_spec_t runtime = soxr_runtime_spec(1);
    std::size_t produced = 0;
    const soxr_error_t error =
        soxr_oneshot(kMeasuredRate, kTableRate, 2, interleaved.data(), kMeasuredFrames, nullptr,
                     out.data(), outFrames, &produced, &io, &quality, &runtime);
    if (error != nullptr)
        throw std::runtime_error(std::string("libsoxr failed: ") + error);
    if (produced < kTableTaps)
        throw std::runtime_error("libsoxr returned too few frames");

    const float gain = static_cast<float>(kMeasuredRate / kTableRate);
    ResponsePair pair;
    for (std::size_t i = 0; i < kTableTaps; ++i) {
        float g = gain;
        if (i >= kTableTaps - kFadeTaps) {
            const double x = static_cast<double>(i - (kTableTaps - kFadeTaps) + 1) /
                             static_cast<double>(kFadeTaps + 1);
            g *= static_cast<float>(0.5 * (1.0 + std::cos(std::numbers::pi * x)));
        }
        pair.left[i] = out[2 * i] * g;
        pair.right[i] = out[2 * i + 1] * g;
    }
    return pair;
}

MinimumPhase::MinimumPhase(std::size_t fftSize)
    : size_(fftSize) {
    time_ = fftw_alloc_real(size_);
    spectrum_ = reinterpret_cast<std::complex<double>*>(fftw_alloc_complex(size_ / 2 + 1));
    const int n = static_cast<int>(size_);
    auto* spectrum = reinterpret_cast<fftw_complex*>(spectrum_);
    forward_ = fftw_plan_dft_r2c_1d(n, time_, spectrum, FFTW_ESTIMATE);
    inverse_ = fftw_plan_dft_c2r_1d(n, spectrum, time_, FFTW_ESTIMATE);
}

MinimumPhase::~MinimumPhase() {
    fftw_destroy_plan(static_cast<fftw_plan>(forward_));
    fftw_destroy_plan(static_cast<fftw_plan>(inverse_));
    fftw_free(time_);
    fftw_free(spectrum_);
}

MinimumPhaseSplit MinimumPhase::convert(const Taps& response) {
    const std::size_t bins = size_ / 2 + 1;
    const double n = static_cast<double>(size_);

    std::fill(time_, time_ + size_, 0.0);
    std::copy(response.begin(), response.end(), time_);
    fftw_execute(static_cast<fftw_plan>(forward_));

    // The measured phase where the excess phase is fitted.
    const auto fitBins = static_cast<std::size_t>(kExcessPhaseBandHz * n / kTableRate) + 1;
    measuredPhase_.resize(fitBins);
    for (std::size_t k = 0; k < fitBins; ++k)
        measuredPhase_[k] = std::arg(spectrum_[k]);

    // log|H| = log(|H|²) / 2, floored 200 dB below the peak so that
    // (near-)zeros of the response stay finite.
    double peakSquared = 0.0;
    for (std::size_t k = 0; k < bins; ++k)
        peakSquared = std::max(peakSquared, std::norm(spectrum_[k]));
    const double floorSquared = std::max(peakSquared * 1e-20, 1e-300);
    for (std::size_t k = 0; k < bins; ++k)
        spectrum_[k] = 0.5 * std::log(std::max(std::norm(spectrum_[k]), floorSquared));
    fftw_execute(static_cast<fftw_plan>(inverse_)); // real cepstrum times n

    // Fold: keep quefrency 0 and n/2, double the positive ones, drop the negative ones.
    for (std::size_t i = 1; i < size_ / 2; ++i)
        time_[i] *= 2.0;
    for (std::size_t i = size_ / 2 + 1; i < size_; ++i)
        time_[i] = 0.0;
    for (std::size_t i = 0; i < size_; ++i)
        time_[i] /= n;
    fftw_execute(static_cast<fftw_plan>(forward_)); // log|H| + i·(minimum phase)

    MinimumPhaseSplit split;
    // Unwrapped relative to the excess phase at DC (0, or pi for a response
    // whose DC gain is negative: a polarity, not a delay).
    double unwrapped = 0.0;
    double previous =
        std::remainder(measuredPhase_[0] - spectrum_[0].imag(), 2.0 * std::numbers::pi);
    double sumXY = 0.0;
    double sumXX = 0.0;
    for (std::size_t k = 1; k < fitBins; ++k) {
        const double wrapped =
            std::remainder(measuredPhase_[k] - spectrum_[k].imag(), 2.0 * std::numbers::pi);
        unwrapped += std::remainder(wrapped - previous, 2.0 * std::numbers::pi);
        previous = wrapped;
        const double omega = 2.0 * std::numbers::pi * static_cast<double>(k) / n;
        sumXY += omega * unwrapped;
        sumXX += omega * omega;
    }
    split.excessDelay = sumXX > 0.0 ? -sumXY / sumXX : 0.0;

    for (std::size_t k = 0; k < bins; ++k)
        spectrum_[k] = std::exp(spectrum_[k]);
    fftw_execute(static_cast<fftw_plan>(inverse_));
    for (std::size_t i = 0; i < kTableTaps; ++i)
        split.response[i] = static_cast<float>(time_[i] / n);
    return split;
}

} // namespace tk::tools
