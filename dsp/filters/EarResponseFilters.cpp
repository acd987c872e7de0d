#include "dsp/filters/EarResponseFilters.h"

#include <algorithm>

#include "dsp/filters/NearFieldFilterProcessor.h"
#include "dsp/simd/FusedKernels.h"
#include "dsp/simd/Simd.h"

namespace tk::dsp {
namespace {

// What the filters of one call work with.
struct FilterPass {
    const BiquadCoefficients& lowPass;
    const BiquadCoefficients& leftShelf;
    const BiquadCoefficients& rightShelf;
    BiquadState& leftState;
    BiquadState& rightState;
    const float* inLeft;
    const float* inRight;
    float* outLeft;
    float* outRight;
    std::size_t n;
};

// Each filter on its own, one after the other.
void filterOneByOne(const FilterPass& p) {
    std::copy_n(p.inLeft, p.n, p.outLeft);
    std::copy_n(p.inRight, p.n, p.outRight);
    kernels::directFormIFromRest(p.lowPass, p.outLeft, p.n);
    kernels::directFormIFromRest(p.lowPass, p.outRight, p.n);
    directFormI(p.leftShelf, p.leftState, p.outLeft, p.outLeft, p.n);
    directFormI(p.rightShelf, p.rightState, p.outRight, p.outRight, p.n);
}

#if QEL_SIMD_X86
// Lanes: left low-pass, right low-pass, left shelf, right shelf.
struct SideBySide {
    __m128 b0, b1, b2, a1, a2, minusA1, minusA2;
    __m128 x1, x2, y1, y2;
};

constexpr int kLowPassLanes = 0b0011;

// Every lane computes both forms of the section, operation by operation as
// the scalar code does, and keeps its own: the low-pass's fused form
//   y = fma(-a2, y2, fma(-a1, y1, fma(b2, x2, fma(b1, x1, b0 x))))
// (kernels::directFormIFromRest) and the shelf's plain one
//   y = b0 x + b1 x1 + b2 x2 - a1 y1 - a2 y2 (directFormI).
[[gnu::always_inline]] QEL_SIMD_AVX2_FMA inline __m128 sectionOutput(const SideBySide& f,
                                                                     __m128 x) {
    __m128 fused = _mm_fmadd_ps(f.b1, f.x1, _mm_mul_ps(f.b0, x));
    fused = _mm_fmadd_ps(f.b2, f.x2, fused);
    fused = _mm_fmadd_ps(f.minusA1, f.y1, fused);
    fused = _mm_fmadd_ps(f.minusA2, f.y2, fused);
    __m128 plain = _mm_add_ps(_mm_mul_ps(f.b0, x), _mm_mul_ps(f.b1, f.x1));
    plain = _mm_add_ps(plain, _mm_mul_ps(f.b2, f.x2));
    plain = _mm_sub_ps(plain, _mm_mul_ps(f.a1, f.y1));
    plain = _mm_sub_ps(plain, _mm_mul_ps(f.a2, f.y2));
    return _mm_blend_ps(plain, fused, kLowPassLanes);
}

[[gnu::always_inline]] QEL_SIMD_AVX2_FMA inline void advance(SideBySide& f, __m128 x, __m128 y) {
    f.x2 = f.x1;
    f.x1 = x;
    f.y2 = f.y1;
    f.y1 = y;
}

// The shelves' outputs (lanes 2 and 3) to sample i of each ear.
[[gnu::always_inline]] QEL_SIMD_AVX2_FMA inline void storeShelves(const FilterPass& p,
                                                                  std::size_t i, __m128 y) {
    _mm_store_ss(p.outLeft + i, _mm_movehl_ps(y, y));
    _mm_store_ss(p.outRight + i, _mm_shuffle_ps(y, y, _MM_SHUFFLE(3, 3, 3, 3)));
}

// Step s takes sample s into the low-passes and their outputs of step s - 2
// (the y2 of the low-pass lanes) into the shelves, so the shelves run two
// samples behind and the loop has n + 2 steps. A biquad waits on its own last
// output, so four of them in one vector cost little more than one; the
// shelves take their input from two steps back so that passing it across
// lanes does not lengthen that wait.
QEL_SIMD_AVX2_FMA void filterSideBySide(const FilterPass& p) {
    if (p.n == 0)
        return;
    const BiquadCoefficients& lp = p.lowPass;
    const BiquadCoefficients& ls = p.leftShelf;
    const BiquadCoefficients& rs = p.rightShelf;
    const BiquadState& l = p.leftState;
    const BiquadState& r = p.rightState;
    // The low-passes start from rest, the shelves from their memory.
    SideBySide f{
        _mm_setr_ps(lp.b0, lp.b0, ls.b0, rs.b0),     _mm_setr_ps(lp.b1, lp.b1, ls.b1, rs.b1),
        _mm_setr_ps(lp.b2, lp.b2, ls.b2, rs.b2),     _mm_setr_ps(lp.a1, lp.a1, ls.a1, rs.a1),
        _mm_setr_ps(lp.a2, lp.a2, ls.a2, rs.a2),     _mm_setr_ps(-lp.a1, -lp.a1, -ls.a1, -rs.a1),
        _mm_setr_ps(-lp.a2, -lp.a2, -ls.a2, -rs.a2), _mm_setr_ps(0.0f, 0.0f, l.x1, r.x1),
        _mm_setr_ps(0.0f, 0.0f, l.x2, r.x2),         _mm_setr_ps(0.0f, 0.0f, l.y1, r.y1),
        _mm_setr_ps(0.0f, 0.0f, l.y2, r.y2)};

    // Steps 0 and 1: the shelves have no input yet and keep their memory.
    const std::size_t lead = std::min<std::size_t>(2, p.n);
    for (std::size_t s = 0; s < lead; ++s) {
        const __m128 x = _mm_unpacklo_ps(_mm_load_ss(p.inLeft + s), _mm_load_ss(p.inRight + s));
        const __m128 y = sectionOutput(f, x);
        f.x2 = _mm_blend_ps(f.x2, f.x1, kLowPassLanes);
        f.x1 = _mm_blend_ps(f.x1, x, kLowPassLanes);
        f.y2 = _mm_blend_ps(f.y2, f.y1, kLowPassLanes);
        f.y1 = _mm_blend_ps(f.y1, y, kLowPassLanes);
    }
    // A single sample: the shelves' first input is one step back, not two.
    std::size_t s = lead;
    if (p.n == 1) {
        const __m128 x = _mm_movelh_ps(_mm_setzero_ps(), f.y1);
        const __m128 y = sectionOutput(f, x);
        advance(f, x, y);
        storeShelves(p, 0, y);
        s = p.n + 2;
    }
    for (; s < p.n; ++s) {
        const __m128 pair = _mm_unpacklo_ps(_mm_load_ss(p.inLeft + s), _mm_load_ss(p.inRight + s));
        const __m128 x = _mm_movelh_ps(pair, f.y2);
        const __m128 y = sectionOutput(f, x);
        advance(f, x, y);
        storeShelves(p, s - 2, y);
    }
    // The last two steps feed the shelves only; the low-passes end here.
    for (; s < p.n + 2; ++s) {
        const __m128 x = _mm_movelh_ps(_mm_setzero_ps(), f.y2);
        const __m128 y = sectionOutput(f, x);
        advance(f, x, y);
        storeShelves(p, s - 2, y);
    }

    alignas(16) float lanes[4][4];
    _mm_store_ps(lanes[0], f.x1);
    _mm_store_ps(lanes[1], f.x2);
    _mm_store_ps(lanes[2], f.y1);
    _mm_store_ps(lanes[3], f.y2);
    p.leftState = {lanes[0][2], lanes[1][2], lanes[2][2], lanes[3][2]};
    p.rightState = {lanes[0][3], lanes[1][3], lanes[2][3], lanes[3][3]};
}
#endif

} // namespace

EarResponseFilters::EarResponseFilters(float sampleRate, std::size_t length)
    : sampleRate_(sampleRate)
    , lowPass_(BiquadCoefficients::butterworthLowPass(cutoff_, sampleRate))
    , leftShelf_(NearFieldFilterProcessor::shelfCoefficients(leftGain_, sampleRate))
    , rightShelf_(leftShelf_)
    , left_(length, 0.0f)
    , right_(length, 0.0f) {}

void EarResponseFilters::setLowPassCutoff(float cutoffHz) noexcept {
    if (cutoffHz == cutoff_)
        return;
    cutoff_ = cutoffHz;
    lowPass_ = BiquadCoefficients::butterworthLowPass(cutoffHz, sampleRate_);
}

void EarResponseFilters::setNearFieldGains(float left, float right) noexcept {
    if (left != leftGain_) {
        leftGain_ = left;
        leftShelf_ = NearFieldFilterProcessor::shelfCoefficients(left, sampleRate_);
    }
    if (right != rightGain_) {
        rightGain_ = right;
        rightShelf_ = NearFieldFilterProcessor::shelfCoefficients(right, sampleRate_);
    }
}

void EarResponseFilters::process(const float* left, const float* right) noexcept {
    const FilterPass pass{lowPass_, leftShelf_, rightShelf_,  leftState_,    rightState_,
                          left,     right,      left_.data(), right_.data(), left_.size()};
#if QEL_SIMD_X86
    if (simd::hasAvx2Fma())
        return filterSideBySide(pass);
#endif
    filterOneByOne(pass);
}

} // namespace tk::dsp
