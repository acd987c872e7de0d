#pragma once

#include <cstddef>
#include <memory>

#include "dsp/filters/BiquadCoefficients.h"
#include "dsp/filters/INearFieldFilterProcessor.h"

namespace tk::dsp {

class IBiquadFilterProcessor;
class IFactory;

// A 700 Hz low shelf (biquad, default Q) over channel 0; its memory carries
// over from call to call. process() is the biquad's (at least one channel).
class NearFieldFilterProcessor final : public INearFieldFilterProcessor {
public:
    NearFieldFilterProcessor(float sampleRate, std::size_t blockSize, const IFactory& factory);
    ~NearFieldFilterProcessor() override;

    BufferView process(const BufferView& input) override;
    void setLowFrequencyGain(float linearGain) override;

    // The shelf's coefficients for a low-frequency gain, as this filter
    // designs them (for code that runs the same shelf in its own loop).
    static BiquadCoefficients shelfCoefficients(float linearGain, float sampleRate) noexcept;

private:
    std::unique_ptr<IBiquadFilterProcessor> shelf_;
};

} // namespace tk::dsp
