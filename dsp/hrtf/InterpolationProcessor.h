#pragma once

#include <cstddef>
#include <vector>

#include "dsp/hrtf/IInterpolationProcessor.h"

namespace tk::dsp {

// process() takes exactly two channels of exactly the block size and returns
// one channel of the block size; it allocates nothing. The weight starts at 0.
class InterpolationProcessor final : public IInterpolationProcessor {
public:
    explicit InterpolationProcessor(std::size_t blockSize);

    BufferView process(const BufferView& input) override;
    void setWeight(float weight) override;

private:
    float weight_ = 0.0f;
    std::vector<float> output_;
};

} // namespace tk::dsp
