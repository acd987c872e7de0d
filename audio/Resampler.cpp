#include "audio/Resampler.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <soxr.h>

#include "audio/FrameRatio.h"
#include "audio/SoxrSettings.h"
#include "core/model/errors/InvalidSampleRateException.h"
#include "core/model/errors/OutOfRangeException.h"

namespace tk::qel::audio {

// The converter produces its output in bursts (it filters in blocks of its
// own), so the wrapper keeps a buffer of converted frames and hands out only
// the frames that are due: after T input frames of the stream,
// E(T) = ceil((T - lead) * destination / source) frames in all, none while
// T <= lead. The lead is the converter's largest lookahead, measured here.
//
// The converter itself runs on as one endless stream: it was fed
// `fedTotal_` frames and gave `pulledTotal_` frames. The wrapper's stream
// begins at converter input S (a whole number of ratio periods) and its output
// frame 0 is converter output round(S * ratio); converter frames before that
// (the silence of the warm-up or of a reset) are skipped as they arrive.
class Resampler::Impl {
public:
    Impl(double sourceRate, double destinationRate, std::size_t blockSize)
        : ratio_(sourceRate, destinationRate)
        , sourceRate_(sourceRate)
        , destinationRate_(destinationRate)
        , blockSize_(blockSize)
        , zeros_(blockSize, 0.0f) {
        soxr_ = createConverter();
        measureLead(static_cast<std::uint64_t>(std::ceil(sourceRate)));
        maxOutput_ = static_cast<std::size_t>(ratio_.ceilScaled(blockSize_));
        // Between two calls the buffer holds at most the lead's worth of
        // output; one call adds at most one block's worth before handing out.
        fifo_.assign(static_cast<std::size_t>(ratio_.ceilScaled(lead_ + 2 * blockSize_)) +
                         maxOutput_ + 64,
                     0.0f);
        // Warm-up: the converter grows its internal buffers during its first
        // bursts; running it over silence here keeps process() free of
        // allocation.
        runSilence(2 * lead_ + 8 * blockSize_);
        builtFed_ = fedTotal_;
        startStream();
    }

    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    std::size_t process(const float* input, std::size_t frames, float* output) noexcept {
        feed(input, frames);
        streamIn_ += frames;
        const std::uint64_t due = streamIn_ > lead_ ? ratio_.ceilScaled(streamIn_ - lead_) : 0;
        const std::size_t available = fifoEnd_ - fifoBegin_;
        const std::size_t count = static_cast<std::size_t>(
            std::min<std::uint64_t>({due - streamOut_, maxOutput_, available}));
        std::memcpy(output, fifo_.data() + fifoBegin_, count * sizeof(float));
        fifoBegin_ += count;
        streamOut_ += count;
        return count;
    }

    void reset() noexcept {
        // Outputs from converter input S on depend on inputs from about
        // S - lead on; lead + one block of silence pushes the old signal out.
        runSilence(lead_ + blockSize_);
        startStream();
    }

    void renew() {
        // A new converter fed the construction's silence again: the library's
        // state depends on how many frames it was fed, not on how they were
        // cut into calls, so whole blocks give the state of the frame-by-frame
        // measurement, without measuring.
        soxr_ = createConverter();
        fedTotal_ = 0;
        pulledTotal_ = 0;
        skip_ = 0;
        while (fedTotal_ < builtFed_) {
            const auto piece = static_cast<std::size_t>(
                std::min<std::uint64_t>(blockSize_, builtFed_ - fedTotal_));
            feed(zeros_.data(), piece);
            fifoBegin_ = fifoEnd_ = 0;
        }
        startStream();
    }

    std::size_t maxOutput() const noexcept { return maxOutput_; }
    std::size_t lead() const noexcept { return lead_; }

private:
    // Feeds silence one frame at a time and records, for every converter
    // output frame k, the input count A(k) at which it appeared. The lead is
    // the largest A(k) - k * source / destination, rounded up: the stream
    // then never asks for a frame the converter has not yet produced, whatever
    // the block pattern. The first burst carries the largest lookahead (the
    // filter's fill plus one of the converter's blocks); the run goes on long
    // enough to see many later bursts as well.
    void measureLead(std::uint64_t oneSecond) {
        std::vector<float> scratch(1 << 16);
        long double largest = 0.0L;
        std::uint64_t firstOutputAt = 0;
        const float zero = 0.0f;
        // A converter that never answers would stop the run at the bound.
        const std::uint64_t bound = 64 * oneSecond;
        for (std::uint64_t fed = 1;; ++fed) {
            std::size_t taken = 0;
            std::size_t given = 0;
            soxr_process(soxr_.get(), &zero, 1, &taken, scratch.data(), scratch.size(), &given);
            fedTotal_ += taken;
            if (given != 0 && firstOutputAt == 0)
                firstOutputAt = fed;
            for (std::size_t i = 0; i < given; ++i) {
                const long double lookahead =
                    static_cast<long double>(fedTotal_) - ratio_.unscaled(pulledTotal_ + i);
                largest = std::max(largest, lookahead);
            }
            pulledTotal_ += given;
            const std::uint64_t runLength =
                firstOutputAt == 0 ? bound : std::max(8 * firstOutputAt, oneSecond);
            if (fed >= runLength)
                break;
        }
        // With rates that are not whole numbers the stream's origin is
        // rounded to a converter frame, up to half a frame early.
        const long double rounding = ratio_.isExact() ? 0.0L : 1.0L;
        lead_ = static_cast<std::size_t>(std::ceil(largest + rounding - 1e-9L));
    }

    // Feeds `frames` of silence (rounded up so that the converter's input
    // count ends on a whole ratio period) and discards what comes out.
    void runSilence(std::uint64_t frames) noexcept {
        const std::uint64_t period = ratio_.period();
        std::uint64_t end = fedTotal_ + frames;
        end = (end + period - 1) / period * period;
        while (fedTotal_ < end) {
            const auto piece =
                static_cast<std::size_t>(std::min<std::uint64_t>(blockSize_, end - fedTotal_));
            feed(zeros_.data(), piece);
            fifoBegin_ = fifoEnd_ = 0;
        }
    }

    void startStream() noexcept {
        const std::uint64_t origin = ratio_.roundScaled(fedTotal_);
        skip_ = origin > pulledTotal_ ? origin - pulledTotal_ : 0;
        fifoBegin_ = fifoEnd_ = 0;
        streamIn_ = 0;
        streamOut_ = 0;
    }

    // Gives the converter all `frames` input frames and moves everything it
    // produces into the buffer, minus the frames still to be skipped.
    void feed(const float* input, std::size_t frames) noexcept {
        std::size_t consumed = 0;
        for (;;) {
            if (fifoBegin_ != 0) {
                std::memmove(fifo_.data(), fifo_.data() + fifoBegin_,
                             (fifoEnd_ - fifoBegin_) * sizeof(float));
                fifoEnd_ -= fifoBegin_;
                fifoBegin_ = 0;
            }
            const std::size_t space = fifo_.size() - fifoEnd_;
            std::size_t taken = 0;
            std::size_t given = 0;
            soxr_process(soxr_.get(), input + consumed, frames - consumed, &taken,
                         fifo_.data() + fifoEnd_, space, &given);
            consumed += taken;
            fedTotal_ += taken;
            pulledTotal_ += given;
            const auto skipped = static_cast<std::size_t>(std::min<std::uint64_t>(skip_, given));
            if (skipped != 0) {
                float* fresh = fifo_.data() + fifoEnd_;
                std::memmove(fresh, fresh + skipped, (given - skipped) * sizeof(float));
                skip_ -= skipped;
            }
            fifoEnd_ += given - skipped;
            const bool drained = consumed == frames && given < space;
            const bool stuck = taken == 0 && given == 0;
            if (drained || stuck)
                return;
        }
    }

    struct SoxrDeleter {
        void operator()(soxr_t converter) const noexcept { soxr_delete(converter); }
    };
    using Converter = std::unique_ptr<soxr, SoxrDeleter>;

    Converter createConverter() const {
        soxr_error_t error = nullptr;
        const soxr_io_spec_t io = soxr_io_spec(SOXR_FLOAT32_I, SOXR_FLOAT32_I);
        const soxr_quality_spec_t quality = makeSoxrQuality();
        const soxr_runtime_spec_t runtime = makeSoxrStreamingRuntime();
        Converter converter(
            soxr_create(sourceRate_, destinationRate_, 1, &error, &io, &quality, &runtime));
        if (error != nullptr || !converter)
            throw std::runtime_error(std::string("soxr: ") +
                                     (error != nullptr ? error : "creation failed"));
        return converter;
    }

    Converter soxr_;
    FrameRatio ratio_;
    double sourceRate_;
    double destinationRate_;
    std::size_t blockSize_;
    std::size_t lead_ = 0;
    std::size_t maxOutput_ = 0;
    std::vector<float> zeros_;
    std::vector<float> fifo_;
    std::size_t fifoBegin_ = 0;
    std::size_t fifoEnd_ = 0;
    std::uint64_t fedTotal_ = 0;
    std::uint64_t pulledTotal_ = 0;
    // The silence construction fed the converter, measurement and warm-up.
    std::uint64_t builtFed_ = 0;
    std::uint64_t skip_ = 0;
    std::uint64_t streamIn_ = 0;
    std::uint64_t streamOut_ = 0;
};

Resampler::Resampler(double sourceRate, double destinationRate, std::size_t blockSize)
    : destinationRate_(destinationRate)
    , blockSize_(blockSize) {
    if (!(sourceRate > 0.0) || !(destinationRate > 0.0))
        throw core::InvalidSampleRateException("Resampler sample rates must be positive");
    if (blockSize == 0)
        throw core::OutOfRangeException("Resampler block size must not be zero");
    if (sourceRate != destinationRate)
        impl_ = std::make_unique<Impl>(sourceRate, destinationRate, blockSize);
}

Resampler::~Resampler() = default;

std::size_t Resampler::process(const float* input, std::size_t inputFrames, float* output,
                               std::size_t outputCapacity) {
    if (inputFrames == 0)
        return 0;
    if (inputFrames > blockSize_)
        throw core::OutOfRangeException("Resampler input block exceeds the configured block size");
    if (outputCapacity < getMaxOutputFrames())
        throw core::OutOfRangeException(
            "Resampler output buffer is smaller than getMaxOutputFrames()");
    if (!impl_) {
        std::copy_n(input, inputFrames, output);
        return inputFrames;
    }
    return impl_->process(input, inputFrames, output);
}

std::size_t Resampler::getMaxOutputFrames() const noexcept {
    return impl_ ? impl_->maxOutput() : blockSize_;
}

std::size_t Resampler::getInputFramesBeforeFirstOutput() const noexcept {
    return impl_ ? impl_->lead() + 1 : 0;
}

void Resampler::reset() {
    if (impl_)
        impl_->reset();
}

void Resampler::renew() {
    if (impl_)
        impl_->renew();
}

bool Resampler::isBypassed() const noexcept {
    return !impl_;
}

double Resampler::getDestinationSampleRate() const noexcept {
    return destinationRate_;
}

} // namespace tk::qel::audio
