/*
 * Handles a block in two passes: the first queues a wave set for each trigger, the second plays
 * the queue into the output buffer. Reading comes first, so a trigger can start sounding in the
 * block that brings it. The queue and the running cycle outlive the call, so a wave set may end in
 * a later block.
 */
#include "dsp/generators/HoldProcessor.h"

#include <algorithm>

#include "dsp/base/MonoOutput.h"
#include "dsp/base/MonoView.h"

namespace tk::dsp {

HoldProcessor::HoldProcessor(std::size_t blockSize)
    : output_(blockSize, 0.0f) {}

BufferView HoldProcessor::process(const BufferView& input) {
    const std::size_t n = prepareMonoOutput(input, output_, "HoldProcessor");
    read({input.channels[0], n});
    write({output_.data(), n});
    return monoView(output_.data(), n);
}

void HoldProcessor::setGate(float gate) {
    gate_ = gate;
}

void HoldProcessor::setBoostLimit(float limit) {
    boostLimit_ = limit;
}

void HoldProcessor::setBoost(float boost) {
    boost_ = boost;
}

void HoldProcessor::read(const ChannelView& input) {
    for (std::size_t i = 0; i < input.count; ++i)
        if (const auto period = triggers_.tick(input.samples[i]))
            waveSets_.push_back({std::max(input.samples[i], 0.0f), *period});
}

void HoldProcessor::write(const ChannelView& output) {
    for (std::size_t i = 0; i < output.count; ++i) {
        if (cycle_.isEnded()) {
            if (waveSets_.empty()) {
                heldValue_ = 0.0f;
            } else {
                // Computed once per wave set, so gate or boost changes reach only wave sets that
                // start later.
                heldValue_ = cooked(waveSets_.front().amplitude);
                cycle_ = Cycle(waveSets_.front().length, 1.0f);
                waveSets_.pop_front();
            }
        }
        cycle_.advance();
        output.samples[i] = heldValue_;
    }
}

float HoldProcessor::cooked(float amplitude) const noexcept {
    if (amplitude <= 0.0f || amplitude < gate_)
        return 0.0f;
    // With boost 0.5, amplitude 0.6 becomes 0.6 + 0.4 * 0.5 = 0.8; the default boost of 0 leaves
    // it unchanged.
    if (amplitude >= boostLimit_)
        return amplitude + (1.0f - amplitude) * boost_;
    return amplitude;
}

} // namespace tk::dsp
