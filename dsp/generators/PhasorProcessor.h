#pragma once

#include <cstddef>
#include <deque>
#include <vector>

#include "dsp/base/ChannelView.h"
#include "dsp/base/Cycle.h"
#include "dsp/base/TriggerClock.h"
#include "dsp/generators/IPhasorProcessor.h"

namespace tk::dsp {

// Every non-zero input sample (channel 0; at least one channel, else
// DspException) is a trigger that queues the number of samples since the
// previous trigger (since construction for the first). The output replays the
// queued periods one after another as ramps rising from 0 by 1 / (period *
// duty) per sample, and is 0 while none is queued. A period of 0 samples (a
// trigger on the first sample after construction or right after another)
// outputs one sample of 0. The output follows the input's frame count; the
// queue grows with the triggers, so process() may allocate.
class PhasorProcessor final : public IPhasorProcessor {
public:
    explicit PhasorProcessor(std::size_t blockSize);

    BufferView process(const BufferView& input) override;
    void setDutyCycle(float duty) override;

private:
    void read(const ChannelView& input);
    void write(const ChannelView& output);

    float duty_ = 1.0f;
    std::deque<std::size_t> periods_;
    TriggerClock triggers_;
    Cycle cycle_{0, 1.0f};
    std::vector<float> output_;
};

} // namespace tk::dsp
