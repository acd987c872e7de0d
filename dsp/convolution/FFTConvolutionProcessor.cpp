/*
 * Convolves blocks with a response that can be swapped while audio runs. Preparing builds a
 * separate convolver and copy of the samples; adopting only swaps them in, into the active slot
 * for the first response and into the other slot later. The next processed block then runs both
 * slots, blends them and flips the active index.
 */
#include "dsp/convolution/FFTConvolutionProcessor.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "dsp/base/DspException.h"
#include "dsp/convolution/NonUniformConvolver.h"

namespace tk::dsp {

FFTConvolutionProcessor::FFTConvolutionProcessor(std::size_t blockSize)
    : blockSize_(blockSize) {
    if (blockSize == 0)
        throw DspException("FFTConvolutionProcessor requires a block size of at least one");
    convolvers_[0] = std::make_unique<NonUniformConvolver>();
    convolvers_[1] = std::make_unique<NonUniformConvolver>();
    scratch_.assign(blockSize, 0.0f);
}

FFTConvolutionProcessor::~FFTConvolutionProcessor() = default;

// Without the hasResponse_ test, an empty response after reset() would match the cleared copy and
// never be adopted.
bool FFTConvolutionProcessor::isLatestResponse(const float* ir, std::size_t length) const noexcept {
    return hasResponse_ && response_.size() == length &&
           (length == 0 || std::equal(ir, ir + length, response_.begin()));
}

void FFTConvolutionProcessor::setImpulseResponse(const float* ir, std::size_t length) {
    if (isLatestResponse(ir, length))
        return;
    // If this throws, no member has changed yet and the current response keeps playing.
    PreparedImpulseResponse prepared = prepareImpulseResponse(ir, length);
    adoptImpulseResponse(prepared);
}

PreparedImpulseResponse FFTConvolutionProcessor::prepareImpulseResponse(const float* ir,
                                                                        std::size_t length) const {
    PreparedImpulseResponse prepared;
    if (length > 0)
        prepared.response_.assign(ir, ir + length);
    prepared.convolver_ = std::make_unique<NonUniformConvolver>();
    if (!prepared.convolver_->init(blockSize_, prepared.response_.data(), length))
        throw std::runtime_error(
            "FFTConvolutionProcessor: failed to initialize with new impulse response");
    return prepared;
}

void FFTConvolutionProcessor::adoptImpulseResponse(PreparedImpulseResponse& prepared) noexcept {
    if (prepared.empty() || isLatestResponse(prepared.response_.data(), prepared.response_.size()))
        return;
    // Swapping rather than assigning hands the old storage to the caller, so nothing is freed
    // here.
    response_.swap(prepared.response_);
    if (!hasResponse_) {
        convolvers_[active_].swap(prepared.convolver_);
        hasResponse_ = true;
    } else {
        // Replaces a response still waiting for its crossfade: the newest wins.
        convolvers_[1 - active_].swap(prepared.convolver_);
        crossfadePending_ = true;
    }
}

void FFTConvolutionProcessor::process(const float* input, float* output) {
    if (!hasResponse_) {
        std::fill(output, output + blockSize_, 0.0f);
        return;
    }
    if (!crossfadePending_) {
        convolvers_[active_]->process(input, output, blockSize_);
        return;
    }
    const std::size_t next = 1 - active_;
    convolvers_[active_]->process(input, scratch_.data(), blockSize_);
    convolvers_[next]->process(input, output, blockSize_);
    // With 4 frames the new response weighs 0, 0.25, 0.5 and 0.75; the following block uses it
    // alone. The block starts exactly on the old output, so there is no jump.
    const float size = static_cast<float>(blockSize_);
    for (std::size_t i = 0; i < blockSize_; ++i)
        output[i] = std::fma(static_cast<float>(i) / size, output[i] - scratch_[i], scratch_[i]);
    active_ = next;
    crossfadePending_ = false;
}

// The convolvers keep their old partitions, but hasResponse_ gates them: slot 0 is replaced by the
// next adoption, slot 1 before any crossfade.
void FFTConvolutionProcessor::reset() {
    convolvers_[0]->reset();
    convolvers_[1]->reset();
    response_.clear();
    std::fill(scratch_.begin(), scratch_.end(), 0.0f);
    active_ = 0;
    hasResponse_ = false;
    crossfadePending_ = false;
}

// A pending crossfade survives and runs on the next block, with both convolvers starting from
// empty history.
void FFTConvolutionProcessor::clearHistory() noexcept {
    convolvers_[0]->reset();
    convolvers_[1]->reset();
    std::fill(scratch_.begin(), scratch_.end(), 0.0f);
}

} // namespace tk::dsp
