#pragma once

#include <cstddef>
#include <memory>

namespace tk::dsp {

// A complex FFT of one fixed size over FFTW (single precision), in split
// layout: real and imaginary parts in separate arrays.
//
// Two real signals transform together as one complex signal a + i b: the
// spectrum then holds both (A[k] = (Z[k] + conj Z[N - k]) / 2, B[k] =
// (Z[k] - conj Z[N - k]) / 2i), and the inverse of A' + i B' gives the two
// real results a' and b' side by side. One complex transform of N points
// costs about what one real transform of N points costs here, so a pair of
// real signals takes half the work.
//
// Contract: size >= 2 (DspException otherwise); both directions are unscaled (inverse(forward(z))
// == N z within float rounding). Every array holds size() values and starts on a 16-byte boundary
// (the alignment the plans were made for; FftBuffer gives it); inputs are read only, and outputs
// must not overlap them. Plans are made with FFTW_ESTIMATE (deterministic) and only in the
// constructor, behind FFTW's thread-safe planner; all instances of one size share one plan.
// forward() and inverse() never allocate and may run on the audio thread;
// any number of threads may run them at once on their own arrays.
class ComplexFft {
public:
    explicit ComplexFft(std::size_t size);
    ~ComplexFft();
    ComplexFft(const ComplexFft&) = delete;
    ComplexFft& operator=(const ComplexFft&) = delete;

    std::size_t size() const noexcept { return size_; }

    // Z[k] = sum_n z[n] e^(-2 pi i k n / N).
    void forward(const float* re, const float* im, float* outRe, float* outIm) const noexcept;
    // z[n] = sum_k Z[k] e^(+2 pi i k n / N), unscaled.
    void inverse(const float* re, const float* im, float* outRe, float* outIm) const noexcept;

private:
    std::size_t size_;
    void* plan_ = nullptr;
    std::shared_ptr<const void> plans_; // keeps the shared plan alive
};

} // namespace tk::dsp
