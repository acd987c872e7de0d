#include "dsp/convolution/RealFft.h"

#include <fftw3.h>

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <new>

#include "dsp/base/DspException.h"
#include "dsp/simd/Simd.h"

namespace tk::dsp {

void makeFftPlannerThreadSafe() {
    static std::once_flag once;
    std::call_once(once, [] { fftwf_make_planner_thread_safe(); });
}

namespace {

// The forward and inverse plans of one size, shared by every RealFft of that
// size and executed on each instance's own buffers (FFTW's new-array execute
// functions, which may run on several threads at once). One plan per size
// keeps FFTW's plan data in cache when many transforms of a size take turns.
// The buffers all come from fftwf_malloc, so they have the alignment the
// plans were made for; FFTW_ESTIMATE chooses the same plan for every instance
// of a size, so sharing changes no result.
struct SizePlans {
    fftwf_plan forward = nullptr;
    fftwf_plan inverse = nullptr;

    SizePlans() = default;
    SizePlans(const SizePlans&) = delete;
    SizePlans& operator=(const SizePlans&) = delete;
    ~SizePlans() {
        if (forward != nullptr)
            fftwf_destroy_plan(forward);
        if (inverse != nullptr)
            fftwf_destroy_plan(inverse);
    }
};

// The plans of `size`, made over the given buffers when no instance of that
// size holds them; they last as long as some instance does.
std::shared_ptr<const SizePlans> plansFor(std::size_t size, float* time, float* freq) {
    static std::mutex mutex;
    static std::map<std::size_t, std::weak_ptr<const SizePlans>> plans;
    const std::lock_guard lock(mutex);
    if (auto existing = plans[size].lock())
        return existing;
    auto made = std::make_shared<SizePlans>();
    const int n = static_cast<int>(size);
    auto* spectrum = reinterpret_cast<fftwf_complex*>(freq);
    made->forward = fftwf_plan_dft_r2c_1d(n, time, spectrum, FFTW_ESTIMATE);
    made->inverse = fftwf_plan_dft_c2r_1d(n, spectrum, time, FFTW_ESTIMATE);
    if (made->forward == nullptr || made->inverse == nullptr)
        throw DspException("FFT plan could not be created.");
    plans[size] = made;
    return made;
}
} // namespace

RealFft::RealFft(std::size_t size)
    : size_(size) {
    if (size == 0)
        throw DspException("FFT size must be greater than zero.");
    makeFftPlannerThreadSafe();
    time_ = static_cast<float*>(fftwf_malloc(sizeof(float) * size_));
    freq_ = static_cast<float*>(fftwf_malloc(sizeof(float) * 2 * complexSize()));
    try {
        if (time_ == nullptr || freq_ == nullptr)
            throw std::bad_alloc();
        auto plans = plansFor(size_, time_, freq_);
        forwardPlan_ = plans->forward;
        inversePlan_ = plans->inverse;
        plans_ = std::move(plans);
    } catch (...) {
        fftwf_free(time_);
        fftwf_free(freq_);
        throw;
    }
}

RealFft::~RealFft() {
    fftwf_free(time_);
    fftwf_free(freq_);
}

// The copies around FFTW's interleaved spectrum are pure data movement (and,
// for the inverse, one multiplication per sample), written out in 4-wide
// vectors where the baseline instruction set has them: the compiler does not
// vectorise these loops on its own at -O2.

void RealFft::fft(const float* in, float* re, float* im) noexcept {
    std::copy_n(in, size_, time_);
    transformTimeBuffer(re, im);
}

void RealFft::fft(const float* in, std::size_t count, float* re, float* im) noexcept {
    count = std::min(count, size_);
    std::fill(std::copy_n(in, count, time_), time_ + size_, 0.0f);
    transformTimeBuffer(re, im);
}

void RealFft::transformTimeBuffer(float* re, float* im) noexcept {
    const float* freq = freq_;
    fftwf_execute_dft_r2c(static_cast<fftwf_plan>(forwardPlan_), time_,
                          reinterpret_cast<fftwf_complex*>(freq_));
    const std::size_t bins = complexSize();
    std::size_t k = 0;
#if QEL_SIMD_X86
    for (; k + 4 <= bins; k += 4) {
        const __m128 low = _mm_loadu_ps(freq + 2 * k);      // re0 im0 re1 im1
        const __m128 high = _mm_loadu_ps(freq + 2 * k + 4); // re2 im2 re3 im3
        _mm_storeu_ps(re + k, _mm_shuffle_ps(low, high, _MM_SHUFFLE(2, 0, 2, 0)));
        _mm_storeu_ps(im + k, _mm_shuffle_ps(low, high, _MM_SHUFFLE(3, 1, 3, 1)));
    }
#endif
    for (; k < bins; ++k) {
        re[k] = freq[2 * k];
        im[k] = freq[2 * k + 1];
    }
}

void RealFft::ifft(float* out, const float* re, const float* im) noexcept {
    float* freq = freq_;
    const float* time = time_;
    const std::size_t bins = complexSize();
    std::size_t k = 0;
#if QEL_SIMD_X86
    for (; k + 4 <= bins; k += 4) {
        const __m128 r = _mm_loadu_ps(re + k);
        const __m128 i = _mm_loadu_ps(im + k);
        _mm_storeu_ps(freq + 2 * k, _mm_unpacklo_ps(r, i));
        _mm_storeu_ps(freq + 2 * k + 4, _mm_unpackhi_ps(r, i));
    }
#endif
    for (; k < bins; ++k) {
        freq[2 * k] = re[k];
        freq[2 * k + 1] = im[k];
    }
    // c2r overwrites its input; freq is working storage, so that is harmless.
    fftwf_execute_dft_c2r(static_cast<fftwf_plan>(inversePlan_),
                          reinterpret_cast<fftwf_complex*>(freq), time_);
    const float scale = 1.0f / static_cast<float>(size_);
    std::size_t i = 0;
#if QEL_SIMD_X86
    const __m128 scales = _mm_set1_ps(scale);
    for (; i + 4 <= size_; i += 4)
        _mm_storeu_ps(out + i, _mm_mul_ps(_mm_loadu_ps(time + i), scales));
#endif
    for (; i < size_; ++i)
        out[i] = time[i] * scale;
}

} // namespace tk::dsp
