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
// output channel until the host block takes them; also places the host's
// notes on the engine's timeline and reports the latency.
//
// Latency: after configure() the resamplers are primed with n - 1 zero frames
// (n = getInputFramesBeforeFirstOutput()), so that the first chunk already
// yields output; engine frame e is then heard at host frame
// e · host / 48000 + conversion, conversion = round((n - 1) · host / 48000).
// At 48000 Hz the converters are bypassed: bit-exact and no conversion delay.
//
// Look-ahead: the engine renders whole chunks, so when a host block begins
// up to one chunk of it may have been rendered already. A note is therefore
// scheduled one chunk's worth of host frames later than its own frame
// (lookAhead = ceil(256 · host / 48000)), which always lies in a chunk not
// yet rendered; the reported latency is conversion + lookAhead, and every
// note is heard exactly that long after its host frame, whatever the block
// sizes.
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
    // The highest host rate converted to.
    static constexpr double kMaxHostRate = 768000.0;

    // Configured for core::kEngineRate and kDefaultMaxHostBlock.
    OutputResampler();

    // [any thread] While no block runs (the host's preparing thread). A rate that is not greater
    // than 0 (or NaN) becomes 48000; a maximum block of 0 becomes kDefaultMaxHostBlock. A rate
    // above kMaxHostRate (or infinite) cannot be converted: throws InvalidSampleRateException
    // "Host sample rate cannot be converted" and changes nothing. Builds new resamplers and FIFOs
    // (all zeros, counters 0) and primes them; for the rate it converts to already, it renews
    // the resamplers instead of building them (the same stream bit for bit, far cheaper).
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
    std::size_t toEngineFrames(std::size_t hostFrames) const;

    // [audio thread] Before the block's process. With s the host frames
    // taken so far: round((s + hostOffset + lookAhead) · 48000 / host rate)
    // − round(s · 48000 / host rate), one rounding from the host frame to
    // the engine frame.
    std::size_t toScheduledEngineFrame(std::size_t hostOffset) const override;

    std::uint64_t getNumReadyFrames() const noexcept { return ready_; }
    std::uint64_t getMaxHostBlockSize() const noexcept { return maxHostBlock_; }
    // The reported latency: conversion delay plus look-ahead.
    std::uint64_t getLatencyInHostFrames() const noexcept { return latency_ + lookAhead_; }
    std::uint64_t getConversionLatencyInHostFrames() const noexcept { return latency_; }
    std::uint64_t getLookAheadInHostFrames() const noexcept { return lookAhead_; }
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
    std::uint64_t lookAhead_ = core::kEngineChunkFrames;
};

} // namespace tk::qel::audio
