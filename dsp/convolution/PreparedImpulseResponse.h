#pragma once

#include <memory>
#include <vector>

namespace tk::dsp {

class NonUniformConvolver;

// An impulse response made ready for an FFT convolution processor away from
// the thread that processes: a copy of the samples and a partitioned
// convolver already initialised with them. Made by
// IFFTConvolutionProcessor::prepareImpulseResponse and consumed by
// adoptImpulseResponse, which leaves in it what it displaced. Its owner
// destroys it on a thread that may free memory. Opaque to everyone else.
class PreparedImpulseResponse {
public:
    PreparedImpulseResponse();
    ~PreparedImpulseResponse();
    PreparedImpulseResponse(PreparedImpulseResponse&&) noexcept;
    PreparedImpulseResponse& operator=(PreparedImpulseResponse&&) noexcept;

    // True when it holds no convolver (nothing to adopt).
    bool empty() const noexcept { return convolver_ == nullptr; }

private:
    friend class FFTConvolutionProcessor;

    std::unique_ptr<NonUniformConvolver> convolver_;
    std::vector<float> response_;
};

} // namespace tk::dsp
