#include "dsp/filters/EarResponseFilters.h"

#include <algorithm>
#include <cmath>

#include "dsp/filters/NearFieldFilterProcessor.h"
#include "dsp/simd/Simd.h"

namespace tk::dsp {
namespace {

constexpr std::size_t kStep = EarResponseFilters::kStep;

using StepMatrices = EarResponseFilters::StepMatrices;

// The section's response over one step: to a unit input at step sample i
// (column i: the impulse response from sample i on) and to each value of its
// memory before the step (x1, x2, y1, y2). All follow from g, the response
// of the recursion y_k = v_k - a1 y_(k-1) - a2 y_(k-2) to a unit v_0, in
// double, each rounded once. From the whole section's impulse response rather
// than from the numerator and the recursion in turn, so that a section close
// to flat has columns close to a unit impulse and nothing large cancels.
//
// The memory enters as x1 and x1 + p x2 (likewise y), p = -1 for poles on
// the low side (a1 < 0: a shelf's, a low cutoff's), where x1 and x2 are
// close and their difference small, and p = +1 for poles on the high side,
// where they alternate: the large, nearly cancelling responses to x1 and x2
// become one small response and one to a small value.
StepMatrices stepMatricesOf(const BiquadCoefficients& c) {
    const double b0 = c.b0, b1 = c.b1, b2 = c.b2, a1 = c.a1, a2 = c.a2;
    double g[kStep + 2] = {0.0, 0.0}; // g[k + 2] = g_k, g_(-2) = g_(-1) = 0
    g[2] = 1.0;
    for (std::size_t k = 1; k < kStep; ++k)
        g[k + 2] = -a1 * g[k + 1] - a2 * g[k];
    StepMatrices m;
    const double partner = a1 > 0.0 ? 1.0 : -1.0;
    m.partner = static_cast<float>(partner);
    for (std::size_t k = 0; k < kStep; ++k) {
        const double* at = g + k + 2;
        m.impulse[kStep - 1 + k] = static_cast<float>(b0 * at[0] + b1 * at[-1] + b2 * at[-2]);
        const double fromX1 = b1 * at[0] + b2 * at[-1], fromX2 = b2 * at[0];
        const double fromY1 = -a1 * at[0] - a2 * at[-1], fromY2 = -a2 * at[0];
        m.fromX1[k] = static_cast<float>(fromX1 - partner * fromX2);
        m.fromX2[k] = static_cast<float>(partner * fromX2);
        m.fromY1[k] = static_cast<float>(fromY1 - partner * fromY2);
        m.fromY2[k] = static_cast<float>(partner * fromY2);
    }
    return m;
}

// Column i of a step: the impulse response delayed by i samples.
const float* column(const StepMatrices& m, std::size_t i) {
    return m.impulse + kStep - 1 - i;
}

// One section over n samples of x into out (which may be x itself), its
// memory carried from call to call and step to step.
struct SectionRun {
    const StepMatrices& m;
    const float* x;
    float* out;
    BiquadState memory;
};

// One step of a run, `count` <= 8 samples from x into out. The outputs start
// at x_0 column_0, then take the fused x_i column_i for i = 1..7, then
// fromX1 x1, fromX2 fma(p, x2, x1), fromY1 y1 and fromY2 fma(p, y2, y1), in
// that order, here and in the vector copy below (p x2 is exact: the fma is
// one rounded sum).
[[gnu::always_inline]] inline void stepScalar(const StepMatrices& m, BiquadState& memory,
                                              const float* x, float* out, std::size_t count) {
    float in[kStep] = {};
    std::copy_n(x, count, in);
    float acc[kStep];
    for (std::size_t j = 0; j < kStep; ++j)
        acc[j] = in[0] * column(m, 0)[j];
    for (std::size_t i = 1; i < kStep; ++i)
        for (std::size_t j = 0; j < kStep; ++j)
            acc[j] = std::fma(in[i], column(m, i)[j], acc[j]);
    const float dx = std::fma(m.partner, memory.x2, memory.x1);
    const float dy = std::fma(m.partner, memory.y2, memory.y1);
    for (std::size_t j = 0; j < kStep; ++j) {
        acc[j] = std::fma(m.fromX1[j], memory.x1, acc[j]);
        acc[j] = std::fma(m.fromX2[j], dx, acc[j]);
        acc[j] = std::fma(m.fromY1[j], memory.y1, acc[j]);
        acc[j] = std::fma(m.fromY2[j], dy, acc[j]);
    }
    std::copy_n(acc, count, out);
    if (count >= 2) {
        memory = {in[count - 1], in[count - 2], acc[count - 1], acc[count - 2]};
    } else if (count == 1) {
        memory = {in[0], memory.x1, acc[0], memory.y1};
    }
}

// The last, partly filled step of both runs, then their memory.
void finishPair(SectionRun& a, SectionRun& b, std::size_t done, std::size_t n) {
    if (done < n) {
        stepScalar(a.m, a.memory, a.x + done, a.out + done, n - done);
        stepScalar(b.m, b.memory, b.x + done, b.out + done, n - done);
    }
}

#if QEL_SIMD_X86
struct VectorRun {
    __m256 columns[kStep];
    __m256 fromX1, fromX2, fromY1, fromY2, partner;
    __m256 x1, x2, y1, y2;

    QEL_SIMD_AVX2_FMA explicit VectorRun(const SectionRun& r) {
#pragma GCC unroll 8
        for (std::size_t i = 0; i < kStep; ++i)
            columns[i] = _mm256_loadu_ps(column(r.m, i));
        fromX1 = _mm256_loadu_ps(r.m.fromX1);
        fromX2 = _mm256_loadu_ps(r.m.fromX2);
        fromY1 = _mm256_loadu_ps(r.m.fromY1);
        fromY2 = _mm256_loadu_ps(r.m.fromY2);
        partner = _mm256_set1_ps(r.m.partner);
        x1 = _mm256_set1_ps(r.memory.x1);
        x2 = _mm256_set1_ps(r.memory.x2);
        y1 = _mm256_set1_ps(r.memory.y1);
        y2 = _mm256_set1_ps(r.memory.y2);
    }

    QEL_SIMD_AVX2_FMA BiquadState memory() const {
        return {_mm256_cvtss_f32(x1), _mm256_cvtss_f32(x2), _mm256_cvtss_f32(y1),
                _mm256_cvtss_f32(y2)};
    }
};

// Every input of the step is read before its output is stored, so out may be in.
[[gnu::always_inline]] QEL_SIMD_AVX2_FMA inline void stepVector(VectorRun& v, const float* in,
                                                                float* out) {
    __m256 acc = _mm256_mul_ps(_mm256_broadcast_ss(in), v.columns[0]);
    // Unrolled: a loop here would cost as many instructions as its work.
#pragma GCC unroll 8
    for (std::size_t i = 1; i < kStep; ++i)
        acc = _mm256_fmadd_ps(_mm256_broadcast_ss(in + i), v.columns[i], acc);
    acc = _mm256_fmadd_ps(v.fromX1, v.x1, acc);
    acc = _mm256_fmadd_ps(v.fromX2, _mm256_fmadd_ps(v.partner, v.x2, v.x1), acc);
    acc = _mm256_fmadd_ps(v.fromY1, v.y1, acc);
    acc = _mm256_fmadd_ps(v.fromY2, _mm256_fmadd_ps(v.partner, v.y2, v.y1), acc);
    v.x1 = _mm256_broadcast_ss(in + kStep - 1);
    v.x2 = _mm256_broadcast_ss(in + kStep - 2);
    _mm256_storeu_ps(out, acc);
    v.y1 = _mm256_permutevar8x32_ps(acc, _mm256_set1_epi32(kStep - 1));
    v.y2 = _mm256_permutevar8x32_ps(acc, _mm256_set1_epi32(kStep - 2));
}

// Two runs side by side: each step waits on its own run's last one only, so
// the two overlap.
QEL_SIMD_AVX2_FMA void runPairVector(SectionRun& a, SectionRun& b, std::size_t n) {
    VectorRun va(a), vb(b);
    // Local copies: the stores through out could otherwise change them.
    const float* const ax = a.x;
    const float* const bx = b.x;
    float* const aOut = a.out;
    float* const bOut = b.out;
    std::size_t s = 0;
    for (; s + kStep <= n; s += kStep) {
        stepVector(va, ax + s, aOut + s);
        stepVector(vb, bx + s, bOut + s);
    }
    a.memory = va.memory();
    b.memory = vb.memory();
    finishPair(a, b, s, n);
}
#endif

void runPair(SectionRun& a, SectionRun& b, std::size_t n) noexcept {
#if QEL_SIMD_X86
    if (simd::hasAvx2Fma())
        return runPairVector(a, b, n);
#endif
    std::size_t s = 0;
    for (; s + kStep <= n; s += kStep) {
        stepScalar(a.m, a.memory, a.x + s, a.out + s, kStep);
        stepScalar(b.m, b.memory, b.x + s, b.out + s, kStep);
    }
    finishPair(a, b, s, n);
}

} // namespace

EarResponseFilters::EarResponseFilters(float sampleRate, std::size_t length)
    : sampleRate_(sampleRate)
    , lowPass_(stepMatricesOf(BiquadCoefficients::butterworthLowPass(cutoff_, sampleRate)))
    , leftShelf_(stepMatricesOf(NearFieldFilterProcessor::shelfCoefficients(leftGain_, sampleRate)))
    , rightShelf_(leftShelf_)
    , length_(length) {}

void EarResponseFilters::setLowPassCutoff(float cutoffHz) noexcept {
    if (cutoffHz == cutoff_)
        return;
    cutoff_ = cutoffHz;
    lowPass_ = stepMatricesOf(BiquadCoefficients::butterworthLowPass(cutoffHz, sampleRate_));
}

void EarResponseFilters::setNearFieldGains(float left, float right) noexcept {
    if (left != leftGain_) {
        leftGain_ = left;
        leftShelf_ = stepMatricesOf(NearFieldFilterProcessor::shelfCoefficients(left, sampleRate_));
    }
    if (right != rightGain_) {
        rightGain_ = right;
        rightShelf_ =
            stepMatricesOf(NearFieldFilterProcessor::shelfCoefficients(right, sampleRate_));
    }
}

void EarResponseFilters::process(const float* left, const float* right, float* outLeft,
                                 float* outRight) noexcept {
    // The low-passes start from rest; the shelves then run over their
    // output in place, from their own memory.
    SectionRun lowLeft{lowPass_, left, outLeft, {}};
    SectionRun lowRight{lowPass_, right, outRight, {}};
    runPair(lowLeft, lowRight, length_);
    SectionRun shelfLeft{leftShelf_, outLeft, outLeft, leftState_};
    SectionRun shelfRight{rightShelf_, outRight, outRight, rightState_};
    runPair(shelfLeft, shelfRight, length_);
    leftState_ = shelfLeft.memory;
    rightState_ = shelfRight.memory;
}

} // namespace tk::dsp
