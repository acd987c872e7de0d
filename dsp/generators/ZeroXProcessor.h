#pragma once

#include <cstddef>
#include <vector>

#include "dsp/base/Counter.h"
#include "dsp/generators/IZeroXProcessor.h"

namespace tk::dsp {

// Per input sample (channel 0; at least one channel, else DspException):
// at a counted zero crossing that is not skipped, outputs the magnitude of the
// peak of the half-wave that just ended; otherwise 0. A crossing counts when
// the signal changes sign beyond +-1e-10 at least minLength samples after the
// previous counted one. Every time-out samples without a reported crossing it
// outputs -1 and stops skipping. The output follows the input's frame count.
class ZeroXProcessor final : public IZeroXProcessor {
public:
    // timeOut > 0 (DspException otherwise).
    ZeroXProcessor(std::size_t timeOut, std::size_t blockSize);

    BufferView process(const BufferView& input) override;
    void setSkip(std::size_t crossings) override;
    void setMinLength(std::size_t samples) override;

private:
    float lastExtreme_ = -1e-5f;
    std::size_t skip_ = 0;
    std::size_t skipsLeft_ = 0;
    std::size_t minLength_ = 0;
    std::size_t samplesSinceCrossing_ = 0;
    Counter timeOut_;
    std::vector<float> output_;
};

} // namespace tk::dsp
