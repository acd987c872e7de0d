#pragma once

#include <cstddef>
#include <deque>
#include <vector>

#include "dsp/base/ChannelView.h"
#include "dsp/base/Cycle.h"
#include "dsp/base/TriggerClock.h"
#include "dsp/generators/IHoldProcessor.h"

namespace tk::dsp {

// Every non-zero input sample x (channel 0; at least one channel, else
// DspException) is a trigger that queues a wave set {max(x, 0), samples since
// the previous trigger}. The output replays the queued wave sets one after
// another, each holding its gated and boosted amplitude for its length (at
// least one sample), and holds 0 while none is queued. The output follows the
// input's frame count; the queue grows with the triggers, so process() may
// allocate.
class HoldProcessor final : public IHoldProcessor {
public:
    struct WaveSet {
        float amplitude;
        std::size_t length;
    };

    explicit HoldProcessor(std::size_t blockSize);

    BufferView process(const BufferView& input) override;
    void setGate(float gate) override;
    void setBoostLimit(float limit) override;
    void setBoost(float boost) override;

private:
    void read(const ChannelView& input);
    void write(const ChannelView& output);
    float cooked(float amplitude) const noexcept;

    float heldValue_ = 0.0f;
    float gate_ = 0.0f;
    float boostLimit_ = 0.0f;
    float boost_ = 0.0f;
    std::deque<WaveSet> waveSets_;
    TriggerClock triggers_;
    Cycle cycle_{0, 1.0f};
    std::vector<float> output_;
};

} // namespace tk::dsp
