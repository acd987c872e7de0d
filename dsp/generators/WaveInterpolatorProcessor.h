#pragma once

#include <cstddef>
#include <vector>

#include "dsp/base/Point.h"
#include "dsp/generators/IWaveInterpolatorProcessor.h"

namespace tk::dsp {

// Phase x (channel 0; at least one channel, else DspException) to
// sine(x) w_sine + triangle(x) w_triangle + saw(x) w_saw + square(x) w_square,
// fused in that order, where a corner weighs 1 - min(distance to the
// position, 1). Starts at the sine corner. The output follows the input's
// frame count.
class WaveInterpolatorProcessor final : public IWaveInterpolatorProcessor {
public:
    explicit WaveInterpolatorProcessor(std::size_t blockSize);

    BufferView process(const BufferView& input) override;
    void setPosition(float x, float y) override;

private:
    Point position_{0.0f, 0.0f};
    Point sine_{0.0f, 0.0f};
    Point saw_{1.0f, 0.0f};
    Point triangle_{0.0f, 1.0f};
    Point square_{1.0f, 1.0f};
    std::vector<float> output_;
};

} // namespace tk::dsp
