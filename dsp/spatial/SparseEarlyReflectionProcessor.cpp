/*
 * Turns one mono block into stereo early reflections in three steps. buildTasks() mirrors the
 * source position in the walls and lists the images to render; the pool then calls runTask() for
 * each listed image, on whichever worker is free; process() finally sums the rendered ears. Apart
 * from setDopplerAmount(), the setters only store a value for the next process(). The calling
 * thread fills the task list and input_ before the pool starts, and workers only read them and
 * write to separate output slots, so this class takes no locks.
 */
#include "dsp/spatial/SparseEarlyReflectionProcessor.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "dsp/base/Angles.h"
#include "dsp/base/BlockArithmetic.h"
#include "dsp/base/DspConstants.h"
#include "dsp/base/DspException.h"
#include "dsp/base/IFactory.h"
#include "dsp/base/ITaskThreadPool.h"
#include "dsp/base/SphericalCoords.h"
#include "dsp/base/StereoView.h"
#include "dsp/convolution/SmoothConvolutionWorkspace.h"
#include "dsp/hrtf/IHrtfDatabase.h"
#include "dsp/spatial/IBinauralVirtualSourceProcessor.h"
#include "dsp/spatial/ImageSources.h"

namespace tk::dsp {
namespace {

// 1e-7 is -140 dB.
constexpr float kSilentAmplitude = 1e-7f;
constexpr float kClosestImage = 0.001f; // metres

// The image coordinate along one axis: index · dimension ± the source's
// coordinate (mirrored for an odd number of reflections).
float imageCoordinate(std::int32_t index, float dimension, float source) {
    // With a 10 m side and the source at 2 m, index 1 gives 10 - 2 = 8 m, the mirror image in the
    // wall at 5 m; index 2 gives 20 + 2 = 22 m.
    const bool mirrored = (std::abs(index) % 2) != 0;
    return std::fma(static_cast<float>(index), dimension, mirrored ? -source : source);
}

} // namespace

SparseEarlyReflectionProcessor::SparseEarlyReflectionProcessor(const IHrtfDatabase& database,
                                                               const IFactory& factory)
    : blockSize_(database.lookup(0.0f, 0.0f).length)
    , left_(blockSize_, 0.0f)
    , right_(blockSize_, 0.0f)
    , pool_(factory.createTaskThreadPool()) {
    tasks_.reserve(kImageSources.size());
    // Full size from the start, so workers can write their slots without the vector ever changing.
    taskOutputs_.assign(kImageSources.size(), {nullptr, nullptr});
    // At least one, because the sources below are given workspaces_.front() even if the pool
    // reports no workers.
    const std::size_t workers = std::max<std::size_t>(1, pool_->workerCount());
    for (std::size_t w = 0; w < workers; ++w)
        workspaces_.push_back(std::make_unique<SmoothConvolutionWorkspace>(blockSize_));
    sources_.reserve(kImageSources.size());
    for (std::size_t i = 0; i < kImageSources.size(); ++i) {
        sources_.push_back(factory.createBinauralVirtualSourceProcessor(database));
        // Releases the source's own workspace now rather than on a worker.
        sources_.back()->useWorkspace(*workspaces_.front());
    }
    body_ = [this](std::size_t task, std::size_t worker) { runTask(task, worker); };
}

// Defaulted here, where the forward-declared member types are complete. Members go in reverse
// order, so the pool is destroyed before the sources and workspaces its workers use.
SparseEarlyReflectionProcessor::~SparseEarlyReflectionProcessor() = default;

void SparseEarlyReflectionProcessor::setAzimuth(float degrees) {
    azimuth_ = degrees;
}
void SparseEarlyReflectionProcessor::setElevation(float degrees) {
    elevation_ = degrees;
}
void SparseEarlyReflectionProcessor::setDistance(float metres) {
    distance_ = metres;
}
void SparseEarlyReflectionProcessor::setRoomWidth(float metres) {
    width_ = metres;
}
void SparseEarlyReflectionProcessor::setRoomDepth(float metres) {
    depth_ = metres;
}
void SparseEarlyReflectionProcessor::setRoomHeight(float metres) {
    height_ = metres;
}
void SparseEarlyReflectionProcessor::setReflectionLevel(float linearGain) {
    level_ = linearGain;
}
void SparseEarlyReflectionProcessor::setAbsorptionLowPassCutoff(float amount) {
    absorptionCutoff_ = amount;
}
void SparseEarlyReflectionProcessor::setAbsorptionCoef(float absorption) {
    absorption_ = absorption;
}
void SparseEarlyReflectionProcessor::setFirstOrderReflectionEnabled(bool enabled) {
    orderEnabled_[0] = enabled;
}
void SparseEarlyReflectionProcessor::setSecondOrderReflectionEnabled(bool enabled) {
    orderEnabled_[1] = enabled;
}
void SparseEarlyReflectionProcessor::setThirdOrderReflectionEnabled(bool enabled) {
    orderEnabled_[2] = enabled;
}
void SparseEarlyReflectionProcessor::setFourthOrderReflectionEnabled(bool enabled) {
    orderEnabled_[3] = enabled;
}

// Reaches into the sources at once instead of waiting for buildTasks(), so it must not overlap a
// running process().
void SparseEarlyReflectionProcessor::setDopplerAmount(float amount) {
    for (auto& source : sources_)
        source->setDopplerAmount(amount);
}

void SparseEarlyReflectionProcessor::buildTasks() {
    const CartesianCoords s = SphericalCoords{azimuth_, elevation_, distance_}.toCartesian();
    tasks_.clear();

    // NaN settings count as 0 (no absorption, the brightest cutoff).
    const float kept = std::isnan(absorption_) ? 1.0f : std::clamp(1.0f - absorption_, 0.0f, 1.0f);
    const float p = std::isnan(absorptionCutoff_) ? 0.0f : absorptionCutoff_;
    const float firstCutoff =
        p < 0.0f ? 18000.0f
                 : std::clamp(18000.0f * std::exp2(-2.0f * std::min(p, 1.0f)), 200.0f, 24000.0f);

    // What depends on the order alone, once per order.
    std::array<float, 4> amplitudes{};
    std::array<float, 4> cutoffs{};
    for (std::size_t k = 0; k < amplitudes.size(); ++k) {
        const int order = static_cast<int>(k) + 1;
        // An absorption of 0.3 keeps 0.7 per bounce: 0.7, 0.49, 0.343 and 0.2401 for orders 1 to
        // 4.
        amplitudes[k] = std::pow(kept, static_cast<float>(order));
        // ldexp halves the cutoff for each further order: an amount of 0.5 gives 9000, 4500, 2250
        // and 1125 Hz.
        cutoffs[k] = std::clamp(std::ldexp(firstCutoff, 1 - order), 200.0f, 24000.0f);
    }

    for (std::size_t i = 0; i < kImageSources.size(); ++i) {
        const ImageSourceIndex& index = kImageSources[i];
        const int reflections = std::abs(index.m) + std::abs(index.n) + std::abs(index.l);
        // The table has no (0, 0, 0) entry, so order is at least 1 and order - 1 cannot wrap
        // around.
        const auto order = static_cast<std::size_t>(reflections);
        if (!orderEnabled_[order - 1])
            continue;
        const float amplitude = amplitudes[order - 1];
        // Tests the wall loss alone: with a level of 0 the images still render, at zero gain, and
        // their histories move on.
        if (amplitude < kSilentAmplitude)
            continue;
        const float x = imageCoordinate(index.m, width_, s.x);
        const float y = imageCoordinate(index.n, depth_, s.y);
        const float z = imageCoordinate(index.l, height_, s.z);
        const float horizontal = x * x + y * y;
        const float r = std::sqrt(horizontal + z * z);
        const float gain = amplitude * level_;
        // Written as a negated comparison so that a NaN distance is dropped too.
        if (!(r >= kClosestImage) || !std::isfinite(gain))
            continue;
        // The image's direction is left to its task: the workers share that work.
        tasks_.push_back(Task{i, x, y, z, horizontal, gain, r, r / kSpeedOfSound * kSampleRate,
                              cutoffs[order - 1]});
    }
}

void SparseEarlyReflectionProcessor::runTask(std::size_t task, std::size_t worker) {
    const Task& t = tasks_[task];
    IBinauralVirtualSourceProcessor& source = *sources_[t.image];
    // Set again for every block, since the image may have run on another worker last time.
    source.useWorkspace(*workspaces_[worker]);
    // x comes first, so 0 degrees points along +y and 90 along +x.
    source.setAzimuth(radiansToDegrees(std::atan2(t.x, t.y)));
    // An image at (3, 4, 5) has horizontal = 25, so this is atan2(5, 5), 45 degrees; straight
    // overhead gives 90 without a division by zero.
    source.setElevation(radiansToDegrees(std::atan2(t.z, std::sqrt(t.horizontal))));
    source.setGain(t.gain);
    source.setDistance(t.distance);
    // At 343 m/s and 48 kHz, an image 3.43 m away arrives after 480 samples.
    source.setTargetDelaySamples(t.delay);
    source.setAbsorptionLowPassCutoff(t.cutoff);
    const BufferView ears = source.process(*input_);
    // Only pointers are kept, so the sums must be made before this source processes again. A
    // one-channel result serves both ears.
    taskOutputs_[task] = {ears.channels[0], ears.channels[ears.numChannels > 1 ? 1 : 0]};
}

BufferView SparseEarlyReflectionProcessor::process(const BufferView& input) {
    if (input.numChannels == 0)
        throw DspException("SparseEarlyReflectionProcessor requires at least one channel");
    if (input.numFrames != blockSize_)
        throw DspException("SparseEarlyReflectionProcessor input size does not match block size");

    buildTasks();

    input_ = &input;
    pool_->runInParallel(tasks_.size(), body_);
    input_ = nullptr;

    // In table order, whichever worker rendered each image.
    std::fill(left_.begin(), left_.end(), 0.0f);
    std::fill(right_.begin(), right_.end(), 0.0f);
    // Float addition is not associative: summing in order of completion would let thread timing
    // change the last bits.
    for (std::size_t t = 0; t < tasks_.size(); ++t) {
        addInto(taskOutputs_[t][0], left_.data(), blockSize_);
        addInto(taskOutputs_[t][1], right_.data(), blockSize_);
    }

    return stereoView(left_.data(), right_.data(), blockSize_);
}

} // namespace tk::dsp
