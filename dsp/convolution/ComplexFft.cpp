#include "dsp/convolution/ComplexFft.h"

#include <fftw3.h>

#include <map>
#include <memory>
#include <mutex>

#include "dsp/base/DspException.h"
#include "dsp/convolution/FftBuffer.h"
#include "dsp/convolution/RealFft.h"

namespace tk::dsp {
namespace {

struct SizePlan {
    fftwf_plan plan = nullptr;

    SizePlan() = default;
    SizePlan(const SizePlan&) = delete;
    SizePlan& operator=(const SizePlan&) = delete;
    ~SizePlan() {
        if (plan != nullptr)
            fftwf_destroy_plan(plan);
    }
};

// One forward plan per size, shared by every ComplexFft of that size. The
// inverse runs the same plan with the real and imaginary arrays swapped
// (FFTW's split-array convention for the opposite sign).
std::shared_ptr<const SizePlan> planFor(std::size_t size) {
    static std::mutex mutex;
    static std::map<std::size_t, std::weak_ptr<const SizePlan>> plans;
    const std::lock_guard lock(mutex);
    if (auto existing = plans[size].lock())
        return existing;
    auto made = std::make_shared<SizePlan>();
    FftBuffer inRe(size), inIm(size), outRe(size), outIm(size);
    fftw_iodim dimension{static_cast<int>(size), 1, 1};
    made->plan = fftwf_plan_guru_split_dft(1, &dimension, 0, nullptr, inRe.data(), inIm.data(),
                                           outRe.data(), outIm.data(), FFTW_ESTIMATE);
    if (made->plan == nullptr)
        throw DspException("FFT plan could not be created.");
    plans[size] = made;
    return made;
}

} // namespace

ComplexFft::ComplexFft(std::size_t size)
    : size_(size) {
    // FFTW's split-array plan of one point leaves the imaginary output
    // unwritten when run on new arrays; a transform of one point is no use
    // here anyway.
    if (size < 2)
        throw DspException("Complex FFT size must be at least two.");
    makeFftPlannerThreadSafe();
    auto plan = planFor(size);
    plan_ = plan->plan;
    plans_ = std::move(plan);
}

ComplexFft::~ComplexFft() = default;

void ComplexFft::forward(const float* re, const float* im, float* outRe,
                         float* outIm) const noexcept {
    fftwf_execute_split_dft(static_cast<fftwf_plan>(plan_), const_cast<float*>(re),
                            const_cast<float*>(im), outRe, outIm);
}

void ComplexFft::inverse(const float* re, const float* im, float* outRe,
                         float* outIm) const noexcept {
    fftwf_execute_split_dft(static_cast<fftwf_plan>(plan_), const_cast<float*>(im),
                            const_cast<float*>(re), outIm, outRe);
}

} // namespace tk::dsp
