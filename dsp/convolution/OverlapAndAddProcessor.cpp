#include "dsp/convolution/OverlapAndAddProcessor.h"

#include <algorithm>

#include "dsp/base/BlockArithmetic.h"
#include "dsp/base/DspException.h"
#include "dsp/base/MonoView.h"

namespace tk::dsp {
namespace {

// Fixed-length chunks, which the compiler vectorises.
constexpr std::size_t kChunk = 8;

std::size_t checkedHop(std::size_t hop) {
    if (hop == 0)
        throw DspException("OverlapAndAddProcessor requires a hop of at least one");
    return hop;
}

// out[i] = 0 + x[i] (as a sum that starts at zero: -0 becomes +0).
void startSum(const float* __restrict x, float* __restrict out, std::size_t n) {
    std::size_t i = 0;
    for (; i + kChunk <= n; i += kChunk)
        for (std::size_t j = 0; j < kChunk; ++j)
            out[i + j] = 0.0f + x[i + j];
    for (; i < n; ++i)
        out[i] = 0.0f + x[i];
}

} // namespace

OverlapAndAddProcessor::OverlapAndAddProcessor(std::size_t hop, std::size_t frameSize)
    : hop_(checkedHop(hop))
    , frameSize_(frameSize)
    , frames_(frameSize / hop_ + 1, std::vector<float>(frameSize, 0.0f))
    , output_(hop_, 0.0f) {}

BufferView OverlapAndAddProcessor::process(const BufferView& input) {
    if (input.numChannels != 1)
        throw DspException("OverlapAndAddProcessor requires exactly one channel");
    if (input.numFrames != frameSize_)
        throw DspException("OverlapAndAddProcessor input size does not match max size");
    const float* newest = input.channels[0];

    // out[i] = ((0 + newest[i]) + frame1[i + H]) + frame2[i + 2H] + ..., where
    // frame k is the input of k calls ago (frames_[k - 1] until the rotation
    // below). Each pass runs over consecutive samples and adds one more term.
    const std::size_t head = std::min(hop_, frameSize_);
    startSum(newest, output_.data(), head);
    std::fill(output_.begin() + static_cast<std::ptrdiff_t>(head), output_.end(), 0.0f);
    for (std::size_t k = 1; k < frames_.size() && k * hop_ < frameSize_; ++k)
        addInto(frames_[k - 1].data() + k * hop_, output_.data(),
                std::min(hop_, frameSize_ - k * hop_));

    // Only samples from H on are read again, by the next calls, and only the
    // inputs of the last (S - 1) / H calls contribute: the oldest of those was
    // read above for the last time. It moves to the front and takes the new
    // input (moving the vectors swaps their storage; nothing is allocated),
    // so the storage just read is written again while it is in cache.
    const std::size_t kept = frameSize_ == 0 ? 0 : (frameSize_ - 1) / hop_;
    if (kept > 0) {
        std::rotate(frames_.begin(), frames_.begin() + static_cast<std::ptrdiff_t>(kept - 1),
                    frames_.begin() + static_cast<std::ptrdiff_t>(kept));
        std::copy(newest + head, newest + frameSize_, frames_.front().data() + head);
    }

    return monoView(output_.data(), hop_);
}

} // namespace tk::dsp
