#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "dsp/convolution/IFFTConvolutionProcessor.h"

namespace tk::dsp {

class NonUniformConvolver;

// Two partitioned convolvers used alternately: a new response goes into the
// standby one, and on the next block both run and the output crosses from the
// old to the new one linearly over the block (the standby starts from an empty
// input history, which the crossfade hides).
//
// The constructor refuses a block size of 0 (DspException "FFTConvolutionProcessor
// requires a block size of at least one"), so no set-up can fail later.
class FFTConvolutionProcessor final : public IFFTConvolutionProcessor {
public:
    explicit FFTConvolutionProcessor(std::size_t blockSize);
    ~FFTConvolutionProcessor() override;

    void setImpulseResponse(const float* ir, std::size_t length) override;
    void process(const float* input, float* output) override;
    void reset() override;
    void clearHistory() noexcept override;
    PreparedImpulseResponse prepareImpulseResponse(const float* ir,
                                                   std::size_t length) const override;
    void adoptImpulseResponse(PreparedImpulseResponse& prepared) noexcept override;

private:
    bool isLatestResponse(const float* ir, std::size_t length) const noexcept;

    std::unique_ptr<NonUniformConvolver> convolvers_[2];
    std::size_t blockSize_;
    std::size_t active_ = 0;
    bool hasResponse_ = false;
    bool crossfadePending_ = false;
    // A copy of the latest response (the waiting one while a crossfade is pending).
    std::vector<float> response_;
    std::vector<float> scratch_;
};

} // namespace tk::dsp
