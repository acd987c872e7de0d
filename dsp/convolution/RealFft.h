#pragma once

#include <cstddef>
#include <memory>

namespace tk::dsp {

// Makes FFTW's planner safe to call from several threads (once per process);
// every owner of FFTW plans calls it before planning.
void makeFftPlannerThreadSafe();

// A real FFT of one fixed size over FFTW (single precision).
//
// Contract: the forward transform is unscaled and yields size/2 + 1 bins in
// separate real and imaginary arrays; the inverse is scaled by 1/size, so
// ifft(fft(x)) == x within float rounding. Plans are made with FFTW_ESTIMATE
// (deterministic: the same input gives bit-identical output on every run) and
// only in the constructor, behind FFTW's thread-safe planner; all instances of
// one size share one pair of plans, each running it on its own buffers. fft()
// and ifft() never allocate and may run on the audio thread. One instance
// serves one thread at a time.
class RealFft {
public:
    explicit RealFft(std::size_t size);
    ~RealFft();
    RealFft(const RealFft&) = delete;
    RealFft& operator=(const RealFft&) = delete;

    std::size_t size() const noexcept { return size_; }
    std::size_t complexSize() const noexcept { return size_ / 2 + 1; }

    // in: size() samples; re, im: complexSize() values each.
    void fft(const float* in, float* re, float* im) noexcept;
    // The same for count <= size() samples followed by zeros up to size().
    void fft(const float* in, std::size_t count, float* re, float* im) noexcept;
    // re, im: complexSize() values each; out: size() samples.
    void ifft(float* out, const float* re, const float* im) noexcept;

private:
    void transformTimeBuffer(float* re, float* im) noexcept;

    std::size_t size_;
    float* time_ = nullptr;
    float* freq_ = nullptr; // interleaved complex, complexSize() pairs
    void* forwardPlan_ = nullptr;
    void* inversePlan_ = nullptr;
    std::shared_ptr<const void> plans_; // keeps the shared plans alive
};

} // namespace tk::dsp
