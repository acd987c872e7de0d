/*
 * Turns engine-rate chunks into host-rate stereo that host blocks mix in at their own pace. push()
 * runs a chunk through both converters and appends the results behind the ready frames; pop() adds
 * frames from the front and shifts the rest down. Both channels share one ready count and one
 * scratch buffer, so they must advance in step. The running totals of frames pushed and popped
 * give the backlog and the place of notes on the engine's timeline.
 */
#include "audio/OutputResampler.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/model/errors/InvalidSampleRateException.h"

static_assert(std::atomic<double>::is_always_lock_free);

namespace tk::qel::audio {

OutputResampler::OutputResampler() {
    configure(core::kEngineRate, kDefaultMaxHostBlock);
}

void OutputResampler::configure(double hostRate, std::uint64_t maxHostBlock) {
    // Written as a negation so that NaN, which fails every comparison, also takes the fallback.
    if (!(hostRate > 0.0))
        hostRate = core::kEngineRate;
    if (!(hostRate <= kMaxHostRate))
        throw core::InvalidSampleRateException("Host sample rate cannot be converted");
    const std::uint64_t maxBlock = maxHostBlock == 0 ? kDefaultMaxHostBlock : maxHostBlock;
    if (left_ != nullptr && hostRate == left_->getDestinationSampleRate()) {
        // The same conversion again (a host re-activating, a new block size):
        // the converters start again as new ones, without measuring their
        // lead again, which is most of a prepare's cost.
        left_->renew();
        right_->renew();
    } else {
        // Both converters are built before either member is replaced, so a throw from the second
        // leaves the old pair in use.
        auto left =
            std::make_unique<Resampler>(core::kEngineRate, hostRate, core::kEngineChunkFrames);
        auto right =
            std::make_unique<Resampler>(core::kEngineRate, hostRate, core::kEngineChunkFrames);
        left_ = std::move(left);
        right_ = std::move(right);
    }
    scratch_.assign(left_->getMaxOutputFrames(), 0.0f);
    // Room for a full host block plus one chunk's largest output: push() succeeds whenever at most
    // maxBlock frames are waiting.
    leftFifo_.assign(maxBlock + scratch_.size(), 0.0f);
    rightFifo_.assign(maxBlock + scratch_.size(), 0.0f);
    hostRate_.store(hostRate, std::memory_order_release);
    maxHostBlock_ = maxBlock;
    ready_ = 0;
    pushed_ = 0;
    popped_ = 0;
    // Needs the scratch buffer and the host rate set above.
    prime();
}

void OutputResampler::prime() {
    latency_ = 0;
    lookAhead_ = static_cast<std::uint64_t>(
        std::ceil(static_cast<double>(core::kEngineChunkFrames) *
                  hostRate_.load(std::memory_order_relaxed) / core::kEngineRate));
    const std::size_t n = left_->getInputFramesBeforeFirstOutput();
    // A bypassed converter reports 0, which would wrap in n - 1 below.
    if (n < 2)
        return;
    const std::vector<float> zeros(core::kEngineChunkFrames, 0.0f);
    // Fed in pieces because process() throws on more than one chunk. These frames yield no output,
    // so the FIFOs stay empty.
    for (std::size_t remaining = n - 1; remaining > 0;) {
        const std::size_t piece = std::min(remaining, core::kEngineChunkFrames);
        left_->process(zeros.data(), piece, scratch_.data(), scratch_.size());
        right_->process(zeros.data(), piece, scratch_.data(), scratch_.size());
        remaining -= piece;
    }
    const double hostRate = hostRate_.load(std::memory_order_relaxed);
    latency_ = static_cast<std::uint64_t>(
        std::round(static_cast<double>(n - 1) * hostRate / core::kEngineRate));
}

// Leaves ready_ alone so that both channels are written at the same offset; push() advances it
// once, after the right one.
std::size_t OutputResampler::convertInto(Resampler& resampler, const float* input,
                                         std::size_t frames, std::vector<float>& fifo) {
    const std::size_t count = resampler.process(input, frames, scratch_.data(), scratch_.size());
    std::copy(scratch_.begin(), scratch_.begin() + static_cast<std::ptrdiff_t>(count),
              fifo.begin() + static_cast<std::ptrdiff_t>(ready_));
    return count;
}

bool OutputResampler::push(const dsp::BufferView& view) {
    if (view.numChannels == 0 || view.numFrames == 0)
        return true;
    // Tested before either converter takes input, so a refused chunk can be pushed again
    // unchanged.
    if (leftFifo_.size() - ready_ < scratch_.size())
        return false;
    const float* leftInput = view.channels[0];
    const float* rightInput = view.numChannels > 1 ? view.channels[1] : view.channels[0];
    // The left count is dropped: both converters have had the same frame counts at the same rates,
    // so it equals the right one.
    convertInto(*left_, leftInput, view.numFrames, leftFifo_);
    ready_ += convertInto(*right_, rightInput, view.numFrames, rightFifo_);
    pushed_ += view.numFrames;
    return true;
}

void OutputResampler::pop(const dsp::BufferView& view) noexcept {
    const std::uint64_t n = std::min<std::uint64_t>(ready_, view.numFrames);
    if (n == 0)
        return;
    for (std::size_t c = 0; c < view.numChannels; ++c) {
        const std::vector<float>& fifo = c == 0 ? leftFifo_ : rightFifo_;
        float* out = view.channels[c];
        for (std::uint64_t i = 0; i < n; ++i)
            out[i] += fifo[i];
    }
    const auto taken = static_cast<std::ptrdiff_t>(n);
    const auto kept = static_cast<std::ptrdiff_t>(ready_);
    // The ranges may overlap; copying forwards to a lower position is sound.
    std::copy(leftFifo_.begin() + taken, leftFifo_.begin() + kept, leftFifo_.begin());
    std::copy(rightFifo_.begin() + taken, rightFifo_.begin() + kept, rightFifo_.begin());
    ready_ -= n;
    popped_ += n;
}

std::uint64_t OutputResampler::getBacklogInEngineFrames() const noexcept {
    const std::uint64_t taken = toEngineFrames(popped_);
    // Rounding can put taken past pushed: at 44100 Hz one 256-frame chunk gives 236 host frames,
    // which convert back to 257. The test keeps the difference from wrapping.
    return pushed_ > taken ? pushed_ - taken : 0;
}

std::size_t OutputResampler::toScheduledEngineFrame(std::size_t hostOffset) const {
    const double scale = core::kEngineRate / hostRate_.load(std::memory_order_acquire);
    const auto taken = static_cast<double>(popped_);
    // Rounds positions counted from the stream's start, so errors do not add up over blocks. At
    // 44100 Hz with nothing popped, offset 0 and look-ahead 236 give round(256.87) = 257.
    const double at = std::round((taken + static_cast<double>(hostOffset + lookAhead_)) * scale);
    const double from = std::round(taken * scale);
    return static_cast<std::size_t>(at - from);
}

std::size_t OutputResampler::toEngineFrames(std::size_t hostFrames) const {
    const double rate = hostRate_.load(std::memory_order_acquire);
    return static_cast<std::size_t>(
        std::round(static_cast<double>(hostFrames) * core::kEngineRate / rate));
}

} // namespace tk::qel::audio
