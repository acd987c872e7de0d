/*
 * Wraps a pair of single-precision FFTW plans, real to complex and back, that are bound to two
 * buffers owned by the object. Each transform copies its input into one buffer, executes the plan
 * and copies the result out, so callers' arrays need no special alignment. Since both directions
 * share the buffers, one object must not run two transforms at once.
 */
#include "dsp/RealFft.h"

#include <fftw3.h>

#include <mutex>
#include <new>

#include "dsp/DspException.h"

namespace tk::dsp {
namespace {
void makePlannerThreadSafeOnce()
{
    static std::once_flag once;
    // FFTW's planner uses global state, so this must come before any plan is made here.
    std::call_once(once, [] { fftwf_make_planner_thread_safe(); });
}
} // namespace

RealFft::RealFft(std::size_t size) : size_(size)
{
    if (size == 0)
        throw DspException("FFT size must be greater than zero.");
    makePlannerThreadSafeOnce();
    time_ = static_cast<float*>(fftwf_malloc(sizeof(float) * size_));
    freq_ = static_cast<float*>(fftwf_malloc(sizeof(float) * 2 * complexSize()));
    // The destructor does not run when a constructor throws, so each failure path frees what was
    // obtained so far.
    if (time_ == nullptr || freq_ == nullptr) {
        fftwf_free(time_);
        fftwf_free(freq_);
        throw std::bad_alloc();
    }
    const int n = static_cast<int>(size_);
    auto* spectrum = reinterpret_cast<fftwf_complex*>(freq_);
    // FFTW_ESTIMATE plans without measuring, which keeps construction short.
    forwardPlan_ = fftwf_plan_dft_r2c_1d(n, time_, spectrum, FFTW_ESTIMATE);
    inversePlan_ = fftwf_plan_dft_c2r_1d(n, spectrum, time_, FFTW_ESTIMATE);
    if (forwardPlan_ == nullptr || inversePlan_ == nullptr) {
        if (forwardPlan_ != nullptr)
            fftwf_destroy_plan(static_cast<fftwf_plan>(forwardPlan_));
        if (inversePlan_ != nullptr)
            fftwf_destroy_plan(static_cast<fftwf_plan>(inversePlan_));
        fftwf_free(time_);
        fftwf_free(freq_);
        throw DspException("FFT plan could not be created.");
    }
}

RealFft::~RealFft()
{
    fftwf_destroy_plan(static_cast<fftwf_plan>(forwardPlan_));
    fftwf_destroy_plan(static_cast<fftwf_plan>(inversePlan_));
    fftwf_free(time_);
    fftwf_free(freq_);
}

void RealFft::fft(const float* in, float* re, float* im) noexcept
{
    for (std::size_t i = 0; i < size_; ++i)
        time_[i] = in[i];
    fftwf_execute(static_cast<fftwf_plan>(forwardPlan_));
    const std::size_t bins = complexSize();
    for (std::size_t k = 0; k < bins; ++k) {
        // FFTW interleaves real and imaginary parts; callers get them as separate arrays.
        re[k] = freq_[2 * k];
        im[k] = freq_[2 * k + 1];
    }
}

void RealFft::ifft(float* out, const float* re, const float* im) noexcept
{
    const std::size_t bins = complexSize();
    for (std::size_t k = 0; k < bins; ++k) {
        freq_[2 * k] = re[k];
        freq_[2 * k + 1] = im[k];
    }
    // c2r overwrites its input; freq_ is our own copy, so that is harmless.
    fftwf_execute(static_cast<fftwf_plan>(inversePlan_));
    // FFTW's transforms are unnormalised: forward then inverse multiplies by the size, so this
    // factor restores the input.
    const float scale = 1.0f / static_cast<float>(size_);
    for (std::size_t i = 0; i < size_; ++i)
        out[i] = time_[i] * scale;
}

} // namespace tk::dsp
