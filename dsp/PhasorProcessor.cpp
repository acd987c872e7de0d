/*
 * Turns non-zero trigger samples into phase cycles: read() queues the distance between triggers
 * and write() plays each queued length as one cycle. Both the queue and the running cycle last
 * across blocks. Reading the whole block first lets a cycle start in the block that completes its
 * period.
 */
#include "dsp/PhasorProcessor.h"

#include "dsp/DspException.h"
#include "dsp/MonoView.h"

namespace tk::dsp {

PhasorProcessor::PhasorProcessor(std::size_t blockSize) : output_(blockSize, 0.0f) {}

BufferView PhasorProcessor::process(const BufferView& input)
{
    if (input.numChannels == 0)
        throw DspException("PhasorProcessor requires at least one channel");
    const std::size_t n = input.numFrames;
    if (output_.size() != n)
        output_.resize(n);
    read({input.channels[0], n});
    write({output_.data(), n});
    return monoView(output_.data(), n);
}

void PhasorProcessor::setDutyCycle(float duty) { duty_ = duty; }

void PhasorProcessor::read(const ChannelView& input)
{
    for (std::size_t i = 0; i < input.count; ++i) {
        if (input.samples[i] != 0.0f) {
            // Triggers at samples 0 and 4 queue 4 at the second one: the count restarts at 0 and
            // is raised once for each of samples 0 to 3.
            periods_.push_back(samplesSinceTrigger_);
            samplesSinceTrigger_ = 0;
        }
        ++samplesSinceTrigger_;
    }
}

void PhasorProcessor::write(const ChannelView& output)
{
    for (std::size_t i = 0; i < output.count; ++i) {
        if (cycle_.isEnded()) {
            if (periods_.empty()) {
                output.samples[i] = 0.0f;
                continue;
            }
            // The duty cycle is taken here, so a change applies from the next cycle on.
            cycle_ = Cycle(periods_.front(), duty_);
            periods_.pop_front();
        }
        // A zero-length period has no phase (its step is 1 / 0).
        output.samples[i] = cycle_.length == 0 ? 0.0f : cycle_.phase();
        cycle_.advance();
    }
}

} // namespace tk::dsp
