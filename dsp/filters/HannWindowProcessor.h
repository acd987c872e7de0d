#pragma once

#include <vector>

#include "dsp/base/IProcessor.h"

namespace tk::dsp {

// Applies a symmetric Hann window over channel 0 of the input (n frames):
// out[i] = (0.5 - 0.5 cos(2 pi i / (n - 1))) in[i]; one frame is copied, no
// frames give an empty view. Needs at least one input channel (DspException).
// The output follows the input's frame count and is reallocated only when it
// changes.
class HannWindowProcessor final : public IProcessor {
public:
    HannWindowProcessor() = default;

    BufferView process(const BufferView& input) override;

private:
    std::vector<float> output_;
};

} // namespace tk::dsp
