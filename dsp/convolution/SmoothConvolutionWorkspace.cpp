#include "dsp/convolution/SmoothConvolutionWorkspace.h"

#include <algorithm>
#include <cstring>

#include "dsp/base/DspException.h"
#include "dsp/simd/Simd.h"

namespace tk::dsp {
namespace {

// Made before anything else of a processor, so that this is the check that
// refuses a processor's block size too.
std::size_t checkedBlockSize(std::size_t blockSize) {
    if (blockSize < 2)
        throw DspException("SmoothConvolutionProcessor requires a block size of at least two");
    return blockSize;
}

// Smallest power of two that holds a full linear convolution of two blocks.
std::size_t fftSizeFor(std::size_t blockSize) {
    std::size_t size = 1;
    while (size < 2 * blockSize - 1)
        size *= 2;
    return size;
}

// Arrays of the storage: weights and the held block (T each, rounded up to
// 16 floats so that every array starts on a 64-byte boundary), then ten of N.
std::size_t rounded(std::size_t n) {
    return (n + 15) / 16 * 16;
}

// Eight values loaded or stored in reverse order (a shuffle that GCC and
// clang both know; by reference, so that no 256-bit value crosses a call
// boundary of the baseline instruction set).
[[gnu::always_inline]] inline void loadReversed(const float* from, simd::Vec8& to) {
    const simd::Vec8 v = *reinterpret_cast<const simd::Vec8*>(from);
    to = __builtin_shufflevector(v, v, 7, 6, 5, 4, 3, 2, 1, 0);
}

[[gnu::always_inline]] inline void storeReversed(const simd::Vec8& v, float* to) {
    *reinterpret_cast<simd::Vec8*>(to) = __builtin_shufflevector(v, v, 7, 6, 5, 4, 3, 2, 1, 0);
}

// Z = X + i B is the transform of x + i b for real x and b; with
// V[k] = conj Z[N - k]:  X = (Z + V) / 2,  B = (Z - V) / 2i, each scaled by s
// (1 / 2N in all). Bins k and N - k are done together; those of X and B at
// N - k are the conjugates of those at k. Eight bins k and their eight
// mirrors at a time (the mirrors' vectors reversed), then one by one: the
// same operations on every element either way.
[[gnu::always_inline]] inline void
unpackBody(const float* __restrict zRe, const float* __restrict zIm, float s, float* __restrict xRe,
           float* __restrict xIm, float* __restrict bRe, float* __restrict bIm, std::size_t n) {
    using simd::Vec8;
    const std::size_t half = n / 2;
    for (std::size_t k : {std::size_t{0}, half}) {
        // Their own mirrors: X and B are real there.
        xRe[k] = (zRe[k] + zRe[k]) * s;
        xIm[k] = (zIm[k] - zIm[k]) * s;
        bRe[k] = (zIm[k] + zIm[k]) * s;
        bIm[k] = (zRe[k] - zRe[k]) * s;
    }
    std::size_t k = 1;
    for (; k + 8 <= half; k += 8) {
        const std::size_t m = n - k - 7; // the mirrors' lowest bin
        const Vec8 zr = *reinterpret_cast<const Vec8*>(zRe + k);
        const Vec8 zi = *reinterpret_cast<const Vec8*>(zIm + k);
        Vec8 mr, mi;
        loadReversed(zRe + m, mr);
        loadReversed(zIm + m, mi);
        const Vec8 re = (zr + mr) * s;
        const Vec8 im = (zi - mi) * s;
        const Vec8 wRe = (zi + mi) * s;
        const Vec8 wIm = (mr - zr) * s;
        *reinterpret_cast<Vec8*>(xRe + k) = re;
        *reinterpret_cast<Vec8*>(xIm + k) = im;
        *reinterpret_cast<Vec8*>(bRe + k) = wRe;
        *reinterpret_cast<Vec8*>(bIm + k) = wIm;
        storeReversed(re, xRe + m);
        storeReversed(-im, xIm + m);
        storeReversed(wRe, bRe + m);
        storeReversed(-wIm, bIm + m);
    }
    for (; k < half; ++k) {
        const std::size_t m = n - k;
        const float re = (zRe[k] + zRe[m]) * s;
        const float im = (zIm[k] - zIm[m]) * s;
        const float wRe = (zIm[k] + zIm[m]) * s;
        const float wIm = (zRe[m] - zRe[k]) * s;
        xRe[k] = re;
        xIm[k] = im;
        bRe[k] = wRe;
        bIm[k] = wIm;
        xRe[m] = re;
        xIm[m] = -im;
        bRe[m] = wRe;
        bIm[m] = -wIm;
    }
}

QEL_SIMD_AVX2 void unpackAvx2(const float* zRe, const float* zIm, float s, float* xRe, float* xIm,
                              float* bRe, float* bIm, std::size_t n) {
    unpackBody(zRe, zIm, s, xRe, xIm, bRe, bIm, n);
}

void unpack(const float* zRe, const float* zIm, float s, float* xRe, float* xIm, float* bRe,
            float* bIm, std::size_t n) {
    if (simd::hasAvx2())
        return unpackAvx2(zRe, zIm, s, xRe, xIm, bRe, bIm, n);
    unpackBody(zRe, zIm, s, xRe, xIm, bRe, bIm, n);
}

// re = x, im = w x, for the T samples of a block (in chunks of eight, which
// the compiler vectorises).
[[gnu::always_inline]] inline void splitBody(const float* __restrict x, const float* __restrict w,
                                             float* __restrict re, float* __restrict im,
                                             std::size_t t) {
    constexpr std::size_t kChunk = 8;
    std::size_t i = 0;
    for (; i + kChunk <= t; i += kChunk)
        for (std::size_t j = i; j < i + kChunk; ++j) {
            re[j] = x[j];
            im[j] = x[j] * w[j];
        }
    for (; i < t; ++i) {
        re[i] = x[i];
        im[i] = x[i] * w[i];
    }
}

QEL_SIMD_AVX2 void splitAvx2(const float* x, const float* w, float* re, float* im, std::size_t t) {
    splitBody(x, w, re, im, t);
}

void split(const float* x, const float* w, float* re, float* im, std::size_t t) {
    if (simd::hasAvx2())
        return splitAvx2(x, w, re, im, t);
    splitBody(x, w, re, im, t);
}

} // namespace

SmoothConvolutionWorkspace::SmoothConvolutionWorkspace(std::size_t blockSize)
    : blockSize_(checkedBlockSize(blockSize))
    , fft_(fftSizeFor(blockSize))
    , storage_(2 * rounded(blockSize) + 10 * fft_.size()) {
    const std::size_t n = fft_.size();
    float* next = storage_.data();
    auto take = [&next](std::size_t count) {
        float* taken = next;
        next += count;
        return taken;
    };
    weights_ = take(rounded(blockSize));
    signal_ = take(rounded(blockSize));
    spectrumRe_ = take(n);
    spectrumIm_ = take(n);
    weightedRe_ = take(n);
    weightedIm_ = take(n);
    responseRe_ = take(n);
    responseIm_ = take(n);
    responseSpectrumRe_ = take(n);
    responseSpectrumIm_ = take(n);
    resultRe_ = take(n);
    resultIm_ = take(n);
    const float last = static_cast<float>(blockSize - 1);
    for (std::size_t i = 0; i < blockSize; ++i)
        weights_[i] = static_cast<float>(i) / last;
}

SmoothConvolutionWorkspace::SignalSpectra
SmoothConvolutionWorkspace::signalSpectra(const float* x) noexcept {
    const std::size_t t = blockSize_;
    if (!holdsSignal_ || std::memcmp(signal_, x, t * sizeof(float)) != 0) {
        const std::size_t n = fft_.size();
        // The block goes where responses are written: a convolution has
        // transformed its responses by now, and the zeros behind the first T
        // values serve both.
        split(x, weights_, responseRe_, responseIm_, t);
        // The result arrays are free until a convolution combines into them.
        fft_.forward(responseRe_, responseIm_, resultRe_, resultIm_);
        unpack(resultRe_, resultIm_, 0.5f / static_cast<float>(n), spectrumRe_, spectrumIm_,
               weightedRe_, weightedIm_, n);
        std::copy_n(x, t, signal_);
        holdsSignal_ = true;
    }
    return {spectrumRe_, spectrumIm_, weightedRe_, weightedIm_};
}

} // namespace tk::dsp
