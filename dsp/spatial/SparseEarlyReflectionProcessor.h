#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "dsp/spatial/ISparseEarlyReflectionProcessor.h"

namespace tk::dsp {

class IBinauralVirtualSourceProcessor;
class IFactory;
class IHrtfDatabase;
class ITaskThreadPool;
class SmoothConvolutionWorkspace;

// The image-source method for a shoebox room (J. B. Allen and D. A. Berkley,
// "Image method for efficiently simulating small-room acoustics", JASA 65(4),
// 1979) up to fourth order: the 128 images of kImageSources, each rendered
// by its own binaural source (so each keeps its delay and response history),
// with amplitude (1 − absorption)^order · level, an absorption low-pass that
// halves per order, and the sources' own distance laws on top.
//
// The images of a block run in parallel on the pool's workers (started once
// with the processor, joined at its destruction). Each image renders into its
// own source's buffers, and they are added up in table order after all have
// run, so the output is bit-identical for any number of workers and any
// thread timing. Nothing is allocated per block.
//
// Scheduling: every image of a block is one task of the pool, handed to
// whichever worker asks next, so a worker the system is slow to run holds up
// only the image it has taken. Each worker has a convolution workspace of its
// own, which the sources it renders share: an image renders in the workspace
// of whichever worker runs it, and the input block is transformed once per
// worker and block.
//
// process() needs at least one channel of exactly the block size (the
// database's response length), else DspException "SparseEarlyReflectionProcessor
// requires at least one channel" / "SparseEarlyReflectionProcessor input size
// does not match block size", with no image touched. Images that are skipped
// in a block (order disabled, amplitude below 1e-7, closer than 1 mm to the
// listener, or a position or gain that is not a number) keep their state and
// continue from it when they return. One caller thread at a time; while
// process() runs, the database is looked up by the workers only.
class SparseEarlyReflectionProcessor final : public ISparseEarlyReflectionProcessor {
public:
    SparseEarlyReflectionProcessor(const IHrtfDatabase& database, const IFactory& factory);
    ~SparseEarlyReflectionProcessor() override;

    BufferView process(const BufferView& input) override;
    void setAzimuth(float degrees) override;
    void setElevation(float degrees) override;
    void setDistance(float metres) override;
    void setRoomWidth(float metres) override;
    void setRoomDepth(float metres) override;
    void setRoomHeight(float metres) override;
    void setReflectionLevel(float linearGain) override;
    void setAbsorptionLowPassCutoff(float amount) override;
    void setAbsorptionCoef(float absorption) override;
    void setFirstOrderReflectionEnabled(bool enabled) override;
    void setSecondOrderReflectionEnabled(bool enabled) override;
    void setThirdOrderReflectionEnabled(bool enabled) override;
    void setFourthOrderReflectionEnabled(bool enabled) override;
    void setDopplerAmount(float amount) override;

private:
    struct Task {
        std::size_t image;
        float x, y, z;    // the image's position, metres
        float horizontal; // x² + y²
        float gain;
        float distance; // metres
        float delay;    // samples
        float cutoff;   // Hz
    };

    void buildTasks();
    void runTask(std::size_t task, std::size_t worker);

    std::size_t blockSize_;
    float azimuth_ = 0.0f;
    float elevation_ = 0.0f;
    float distance_ = 1.0f;
    float width_ = 10.0f;
    float depth_ = 10.0f;
    float height_ = 3.0f;
    float level_ = 0.5f;
    float absorptionCutoff_ = 0.0f;
    float absorption_ = 0.0f;
    std::array<bool, 4> orderEnabled_{true, true, true, true};
    // The workers' convolution workspaces (one without workers), declared
    // before the sources that use them.
    std::vector<std::unique_ptr<SmoothConvolutionWorkspace>> workspaces_;
    std::vector<std::unique_ptr<IBinauralVirtualSourceProcessor>> sources_;
    std::vector<float> left_;
    std::vector<float> right_;
    std::unique_ptr<ITaskThreadPool> pool_;
    std::vector<Task> tasks_; // capacity for every image: never grows in process()
    // Per task: the ears its source rendered this block (written by the task's
    // worker, read by the caller after runInParallel).
    std::vector<std::array<const float*, 2>> taskOutputs_;
    const BufferView* input_ = nullptr; // the block being processed
    std::function<void(std::size_t, std::size_t)> body_;
};

} // namespace tk::dsp
