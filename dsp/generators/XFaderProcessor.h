#pragma once

#include <cstddef>
#include <vector>

#include "dsp/generators/IXFaderProcessor.h"

namespace tk::dsp {

// out = B + mix (A - B), fused as fma(A - B, mix, B), with A in channel 0 and
// B in channel 1 of exactly two channels (DspException otherwise). The output
// follows the input's frame count.
class XFaderProcessor final : public IXFaderProcessor {
public:
    XFaderProcessor(float mix, std::size_t blockSize);

    BufferView process(const BufferView& input) override;
    void setMix(float mix) override;

private:
    float mix_;
    std::vector<float> output_;
};

} // namespace tk::dsp
