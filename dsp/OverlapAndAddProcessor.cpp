#include "dsp/OverlapAndAddProcessor.h"

#include <algorithm>

#include "dsp/DspException.h"
#include "dsp/MonoView.h"

namespace tk::dsp {
namespace {

std::size_t checkedHop(std::size_t hop)
{
    if (hop == 0)
        throw DspException("OverlapAndAddProcessor requires a hop of at least one");
    return hop;
}

} // namespace

OverlapAndAddProcessor::OverlapAndAddProcessor(std::size_t hop, std::size_t frameSize)
    : hop_(checkedHop(hop))
    , frameSize_(frameSize)
    , frames_(frameSize / hop_ + 1, std::vector<float>(frameSize, 0.0f))
    , output_(hop_, 0.0f)
{
}

BufferView OverlapAndAddProcessor::process(const BufferView& input)
{
    if (input.numChannels != 1)
        throw DspException("OverlapAndAddProcessor requires exactly one channel");
    if (input.numFrames != frameSize_)
        throw DspException("OverlapAndAddProcessor input size does not match max size");

    // The oldest frame moves to the front and takes the new input (moving the
    // vectors swaps their storage; nothing is allocated).
    std::rotate(frames_.rbegin(), frames_.rbegin() + 1, frames_.rend());
    std::copy_n(input.channels[0], frameSize_, frames_.front().data());

    // Frame by frame, so that each output still sums its terms for k = 0, 1, ...
    // in that order while the inner loop runs over consecutive samples.
    std::fill(output_.begin(), output_.end(), 0.0f);
    for (std::size_t k = 0; k < frames_.size() && k * hop_ < frameSize_; ++k) {
        const float* frame = frames_[k].data() + k * hop_;
        const std::size_t count = std::min(hop_, frameSize_ - k * hop_);
        for (std::size_t i = 0; i < count; ++i)
            output_[i] += frame[i];
    }

    return monoView(output_.data(), hop_);
}

} // namespace tk::dsp
