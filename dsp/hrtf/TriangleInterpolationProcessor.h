#pragma once

#include <cstddef>
#include <vector>

#include "dsp/hrtf/ITriangleInterpolationProcessor.h"

namespace tk::dsp {

// process() takes exactly three channels of exactly the block size and
// returns one channel of the block size; it allocates nothing. The weights
// start at 0.
class TriangleInterpolationProcessor final : public ITriangleInterpolationProcessor {
public:
    explicit TriangleInterpolationProcessor(std::size_t blockSize);

    BufferView process(const BufferView& input) override;
    void setWeights(float w0, float w1, float w2) override;

private:
    float w0_ = 0.0f;
    float w1_ = 0.0f;
    float w2_ = 0.0f;
    std::vector<float> output_;
};

} // namespace tk::dsp
