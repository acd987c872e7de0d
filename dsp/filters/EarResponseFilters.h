#pragma once

#include <cstddef>
#include <vector>

#include "dsp/filters/BiquadCoefficients.h"

namespace tk::dsp {

// The response filters of both ears of a binaural source, run side by side:
// each ear's impulse response is low-passed from rest (the air low-pass that
// LowPassProcessor applies, one cutoff for both ears), then shelved by its
// ear's near-field low shelf (NearFieldFilterProcessor's design), whose
// memory runs on from call to call. The results are those of the two
// processors in a row, bit for bit, on every instruction set.
//
// With AVX2 and FMA the four filters run as the four lanes of one vector, the
// shelves one sample behind the low-passes: a biquad waits on its own last
// output, so four of them cost little more than one.
//
// Coefficients are designed when a setting changes, not per call. process()
// allocates nothing; one thread at a time.
class EarResponseFilters {
public:
    // Low-pass off (cutoff 0), shelves flat, shelf memory silent.
    EarResponseFilters(float sampleRate, std::size_t length);

    // Hz; 0 or less: no low-pass.
    void setLowPassCutoff(float cutoffHz) noexcept;
    void setNearFieldGains(float left, float right) noexcept;

    // Filters `length` taps of each response into left() and right().
    void process(const float* left, const float* right) noexcept;

    const float* left() const noexcept { return left_.data(); }
    const float* right() const noexcept { return right_.data(); }

private:
    float sampleRate_;
    float cutoff_ = 0.0f;
    float leftGain_ = 1.0f;
    float rightGain_ = 1.0f;
    BiquadCoefficients lowPass_;
    BiquadCoefficients leftShelf_;
    BiquadCoefficients rightShelf_;
    BiquadState leftState_;
    BiquadState rightState_;
    std::vector<float> left_;
    std::vector<float> right_;
};

} // namespace tk::dsp
