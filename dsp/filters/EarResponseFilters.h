#pragma once

#include <cstddef>

#include "dsp/filters/BiquadCoefficients.h"

namespace tk::dsp {

// The response filters of both ears of a binaural source: each ear's impulse
// response is low-passed from rest (the air low-pass that LowPassProcessor
// applies, one cutoff for both ears), then shelved by its ear's near-field
// low shelf (NearFieldFilterProcessor's design), whose memory runs on from
// call to call. The results are those of the two processors in a row within
// float rounding, and the same bits on every instruction set.
//
// A biquad waits on its own last output at every sample. Here each section
// runs eight samples per step instead: the eight outputs of a step are the
// step's inputs through the section's impulse response (an 8 x 8 triangular
// matrix) plus its response to the memory before the step (the last two
// inputs and outputs). Only the last two outputs carry from step to step, so
// the work is wide multiply-adds rather than a chain of dependent ones.
//
// Coefficients and their step matrices are made when a setting changes, not
// per call. The filters keep no responses of their own: they write where the
// caller says (a transform's input). process() allocates nothing; one thread
// at a time.
class EarResponseFilters {
public:
    // Low-pass off (cutoff 0), shelves flat, shelf memory silent.
    EarResponseFilters(float sampleRate, std::size_t length);

    // Hz; 0 or less: no low-pass.
    void setLowPassCutoff(float cutoffHz) noexcept;
    void setNearFieldGains(float left, float right) noexcept;

    // Filters `length` taps of each response into outLeft and outRight
    // (`length` values each, apart from the inputs).
    void process(const float* left, const float* right, float* outLeft, float* outRight) noexcept;

    // Samples per step.
    static constexpr std::size_t kStep = 8;

    // A section as steps of eight samples: out_j = sum over i of x_i
    // impulse_(j - i) + fromX1_j x1 + fromX2_j (x1 + partner x2) +
    // fromY1_j y1 + fromY2_j (y1 + partner y2), x being the step's inputs and
    // x1, x2, y1, y2 the section's memory before it (partner is +1 or -1).
    // The impulse response sits behind seven zeros, so that the column of x_i
    // is the eight values from impulse + 7 - i on.
    struct StepMatrices {
        float impulse[2 * kStep - 1] = {};
        float fromX1[kStep] = {};
        float fromX2[kStep] = {};
        float fromY1[kStep] = {};
        float fromY2[kStep] = {};
        float partner = -1.0f;
    };

private:
    float sampleRate_;
    float cutoff_ = 0.0f;
    float leftGain_ = 1.0f;
    float rightGain_ = 1.0f;
    StepMatrices lowPass_;
    StepMatrices leftShelf_;
    StepMatrices rightShelf_;
    BiquadState leftState_;
    BiquadState rightState_;
    std::size_t length_;
};

} // namespace tk::dsp
