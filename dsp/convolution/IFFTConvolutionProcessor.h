#pragma once

#include <cstddef>

#include "dsp/convolution/PreparedImpulseResponse.h"

namespace tk::dsp {

// Block convolution with a replaceable impulse response: a new response fades
// in over one block. Zero latency, unity gain.
//
// Threads: process, setImpulseResponse, adoptImpulseResponse and reset belong
// to one processing thread at a time; prepareImpulseResponse may run on any
// thread, also while process runs.
class IFFTConvolutionProcessor {
public:
    virtual ~IFFTConvolutionProcessor() = default;

    // Copies `length` samples of `ir` (ir may be null when length is 0). The
    // same length and values as the latest response change nothing. The first
    // response takes effect at once; a later one fades in over the next
    // process() call, and a second one before that call replaces the waiting
    // one. Allocates: never call it on the audio thread.
    virtual void setImpulseResponse(const float* ir, std::size_t length) = 0;

    // Convolves exactly one block of block-size frames; silence until a
    // response is set. Never allocates, locks or throws.
    virtual void process(const float* input, float* output) = 0;

    // Forgets the response and the input history: silence until the next one.
    virtual void reset() = 0;

    // Forgets the input history only: the response (and a waiting one) stays.
    // Never allocates, locks or throws.
    virtual void clearHistory() noexcept = 0;

    // [any thread] Does the expensive, allocating part of setImpulseResponse
    // (copy, partitioning, transforms) without touching this processor.
    virtual PreparedImpulseResponse prepareImpulseResponse(const float* ir,
                                                           std::size_t length) const = 0;

    // [audio thread] Takes a prepared response as setImpulseResponse takes
    // a new one, without allocating, locking or throwing. What it displaces
    // (the replaced standby response) is left in `prepared` for the caller to
    // destroy elsewhere; a response equal to the latest one, or an empty
    // `prepared`, is left untouched and changes nothing.
    virtual void adoptImpulseResponse(PreparedImpulseResponse& prepared) noexcept = 0;
};

} // namespace tk::dsp
