#pragma once

#include <cstddef>
#include <vector>

#include "dsp/filters/BiquadCoefficients.h"
#include "dsp/filters/BiquadType.h"
#include "dsp/filters/IBiquadFilterProcessor.h"

namespace tk::dsp {

// Direct form I biquad after the RBJ audio-EQ cookbook
// (https://www.w3.org/TR/audio-eq-cookbook/, designed by BiquadCoefficients).
// Coefficients are recomputed by every setter; the state survives them and is
// never reset.
//
// process() filters channel 0 of the view (at least one channel, else
// DspException) into the object's own buffer and returns one channel of the
// input's frame count. The buffer is resized only when a block of another
// length arrives, so a caller with a fixed block size of blockSize never
// allocates in process(). A type outside 0..4 passes the signal through.
class BiquadFilterProcessor final : public IBiquadFilterProcessor {
public:
    BiquadFilterProcessor(BiquadType type, float sampleRate, std::size_t blockSize);

    BufferView process(const BufferView& input) override;
    void setCutoff(float cutoffHz) override;
    void setQ(float q) override;
    void setGain(float linearGain) override;

private:
    void updateCoefficients() noexcept;

    BiquadType type_;
    float sampleRate_;
    float cutoff_;
    float q_ = BiquadCoefficients::kDefaultQ;
    float gain_ = 1.0f;
    BiquadCoefficients coefficients_;
    BiquadState state_;
    std::vector<float> output_;
};

} // namespace tk::dsp
