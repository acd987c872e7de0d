#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "audio/Resampler.h"
#include "core/engine/EngineConstants.h"
#include "core/engine/IHostFrameConverter.h"
#include "dsp/base/BufferView.h"

namespace tk::qel::audio {

// The engine's output stage: converts each 256-frame engine chunk from
// 48000 Hz to the host rate and keeps the converted frames in a FIFO per
// output channel until the host block takes them; also converts host frame
// counts to engine frames and reports the conversion's latency.
//
// Latency: after configure() the resamplers are primed with n - 1 zero frames
// (n = getInputFramesBeforeFirstOutput()), so that the first chunk already
// yields output; engine frame e is then heard at host frame
// e · host / 48000 + latency, latency = round((n - 1) · host / 48000). At
// 48000 Hz the converters are bypassed: bit-exact and no latency.
//
// Threads: configure() runs on the preparing thread while no block runs (or
// at construction); push, pop and the readouts on the audio thread, which
// neither allocates nor locks. The host rate is an atomic (release store,
// acquire load) so that toEngineFrames may be called from any thread.
class OutputResampler final : public core::IHostFrameConverter {
public:
    // The host block size assumed before prepare, and for a host that
    // announces a maximum of 0.
    static constexpr std::uint64_t kDefaultMaxHostBlock = 8192;

    // Configured for core::kEngineRate and kDefaultMaxHostBlock.
    OutputResampler();

    // [any thread] While no block runs (the host's preparing thread). A rate that is not greater
    // than 0 (or NaN) becomes 48000; a maximum block of 0 becomes kDefaultMaxHostBlock. Builds new
    // resamplers and FIFOs (all zeros, counters 0) and primes them.
    // Allocates.
    void configure(double hostRate, std::uint64_t maxHostBlock);

    // [audio thread] Converts one chunk of at most core::kEngineChunkFrames frames:
    // channel 0 into the left FIFO, channel 1 (channel 0 for a mono view)
    // into the right. A view without channels or frames is accepted and
    // ignored. Returns false and changes nothing when a FIFO has less room
    // than one chunk's largest output.
    bool push(const dsp::BufferView& view);

    // [audio thread] Adds (does not copy) the first min(ready, frames) FIFO
    // frames into the host view: left into channel 0, right into every other
    // channel; host frames past them stay untouched.
    void pop(const dsp::BufferView& view) noexcept;

    // [audio thread] Engine frames rendered that the host has not yet taken:
    // pushed - toEngineFrames(popped), or 0.
    std::uint64_t getBacklogInEngineFrames() const noexcept;

    // [any thread] round(hostFrames · 48000 / host rate), halves away from
    // zero.
    std::size_t toEngineFrames(std::size_t hostFrames) const override;

    std::uint64_t getNumReadyFrames() const noexcept { return ready_; }
    std::uint64_t getMaxHostBlockSize() const noexcept { return maxHostBlock_; }
    std::uint64_t getLatencyInHostFrames() const noexcept { return latency_; }
    double getHostSampleRate() const noexcept { return hostRate_.load(std::memory_order_acquire); }
    bool isBypassed() const noexcept { return left_->isBypassed(); }

private:
    void prime();
    // Appends what the resampler makes of `input` to `fifo` at the ready
    // mark; returns the frame count.
    std::size_t convertInto(Resampler& resampler, const float* input, std::size_t frames,
                            std::vector<float>& fifo);

    std::unique_ptr<Resampler> left_;
    std::unique_ptr<Resampler> right_;
    std::vector<float> leftFifo_;
    std::vector<float> rightFifo_;
    std::vector<float> scratch_;
    // Written by configure (release), read by any thread (acquire).
    std::atomic<double> hostRate_{core::kEngineRate};
    std::uint64_t maxHostBlock_ = kDefaultMaxHostBlock;
    std::uint64_t ready_ = 0;
    std::uint64_t pushed_ = 0;
    std::uint64_t popped_ = 0;
    std::uint64_t latency_ = 0;
};

} // namespace tk::qel::audio
