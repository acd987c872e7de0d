#pragma once

#include <chrono>
#include <cstddef>

#include "dsp/base/IProcessor.h"

namespace tk::dsp {

// The live reverb tail: each output channel is the input, delayed by the
// tail's onset, convolved with that channel's synthetic impulse response.
// A changed setting reaches the sound through a newly generated response,
// which fades in over one block.
//
// Threads: process() and the setters belong to the audio thread (or to any
// one thread while no block is processed); none of them allocates, locks or
// throws. The response is generated on a thread of the processor's own.
// waitUntilResponseReady() is for other threads (tests, offline use).
class IReverbTailProcessor : public IProcessor {
public:
    // Metres.
    virtual void setRoomWidth(float metres) = 0;
    virtual void setRoomHeight(float metres) = 0;
    virtual void setRoomDepth(float metres) = 0;
    virtual void setRT60(std::chrono::duration<float> seconds) = 0;
    // 0..1.
    virtual void setAmplitudeScattering(float scattering) = 0;
    // 0..1.
    virtual void setHFDamping(float damping) = 0;
    // 0..1: the wall absorption, which sets the tail's starting level.
    virtual void setAbsorption(float absorption) = 0;
    // Impulses per second at the start and at the end of the response.
    virtual void setStartIps(std::size_t impulsesPerSecond) = 0;
    virtual void setEndIps(std::size_t impulsesPerSecond) = 0;

    // [any thread] but the audio thread. Blocks until the response for every setting made
    // before the call has been generated and handed over, so that the next
    // process() call takes it (or its generation failed, which keeps the
    // current response); false when the timeout passed first.
    virtual bool waitUntilResponseReady(std::chrono::milliseconds timeout) = 0;
    // [any thread] Whether waitUntilResponseReady() would return at once:
    // every setting made so far has been served. Never blocks.
    virtual bool isResponseReady() const noexcept = 0;

    // [audio thread] (or any one thread while no block is processed) Forgets
    // the input history: what was fed before stops ringing, as in a new
    // tail, while the response (and one waiting to be taken) stays.
    // Allocates, locks and throws nothing.
    virtual void clearHistory() noexcept = 0;
};

} // namespace tk::dsp
