/*
 * Handles a block in two passes: read() queues the periods between triggers, then write() plays
 * them as ramps. A period measured in this block can therefore already start in it. The queue and
 * the running ramp persist, so a ramp cut off by the block's end resumes in the next call.
 */
#include "dsp/generators/PhasorProcessor.h"

#include "dsp/base/MonoOutput.h"
#include "dsp/base/MonoView.h"

namespace tk::dsp {

PhasorProcessor::PhasorProcessor(std::size_t blockSize)
    : output_(blockSize, 0.0f) {}

BufferView PhasorProcessor::process(const BufferView& input) {
    const std::size_t n = prepareMonoOutput(input, output_, "PhasorProcessor");
    read({input.channels[0], n});
    write({output_.data(), n});
    return monoView(output_.data(), n);
}

void PhasorProcessor::setDutyCycle(float duty) {
    duty_ = duty;
}

void PhasorProcessor::read(const ChannelView& input) {
    for (std::size_t i = 0; i < input.count; ++i)
        if (const auto period = triggers_.tick(input.samples[i]))
            periods_.push_back(*period);
}

void PhasorProcessor::write(const ChannelView& output) {
    for (std::size_t i = 0; i < output.count; ++i) {
        if (cycle_.isEnded()) {
            if (periods_.empty()) {
                output.samples[i] = 0.0f;
                continue;
            }
            // The duty cycle is taken here, so a ramp already running keeps its slope.
            cycle_ = Cycle(periods_.front(), duty_);
            periods_.pop_front();
        }
        // A zero-length period has no phase (its step is 1 / 0).
        output.samples[i] = cycle_.length == 0 ? 0.0f : cycle_.phase();
        // Advancing after the read gives the first sample of a ramp phase 0.
        cycle_.advance();
    }
}

} // namespace tk::dsp
