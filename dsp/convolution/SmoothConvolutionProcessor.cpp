#include "dsp/convolution/SmoothConvolutionProcessor.h"

#include <algorithm>
#include <cstring>

#include "dsp/base/DspException.h"
#include "dsp/base/MonoView.h"

namespace tk::dsp {
namespace {

// Equal as the previous code compared them (float ==), with a bitwise
// comparison first: equal bits are the usual case and compare fastest.
bool sameSamples(const float* a, const float* b, std::size_t n) {
    return std::memcmp(a, b, n * sizeof(float)) == 0 || std::equal(a, a + n, b);
}

} // namespace

SmoothConvolutionProcessor::SmoothConvolutionProcessor(std::size_t blockSize)
    : convolution_(blockSize) // checks the size
    , blockSize_(blockSize)
    , lastCurrent_(blockSize, 0.0f) {}

SmoothConvolutionProcessor::~SmoothConvolutionProcessor() = default;

BufferView SmoothConvolutionProcessor::process(const BufferView& input) {
    if (input.numChannels != 3)
        throw DspException("SmoothConvolutionProcessor requires exactly three channels");
    if (input.numFrames != blockSize_)
        throw DspException("SmoothConvolutionProcessor input size does not match block size");
    const float* previous = input.channels[1];
    const float* current = input.channels[2];

    if (!haveLastCurrent_ || !sameSamples(previous, lastCurrent_.data(), blockSize_))
        convolution_.startFrom(previous, nullptr);
    std::copy_n(current, blockSize_, lastCurrent_.data());
    haveLastCurrent_ = true;
    convolution_.continueWith(input.channels[0], current, nullptr);
    return monoView(const_cast<float*>(convolution_.left()), convolution_.outputLength());
}

BufferView SmoothConvolutionProcessor::continueWith(const float* x, const float* current) {
    // No copy of `current` is kept: a later process() transforms its previous
    // response afresh.
    haveLastCurrent_ = false;
    convolution_.continueWith(x, current, nullptr);
    return monoView(const_cast<float*>(convolution_.left()), convolution_.outputLength());
}

void SmoothConvolutionProcessor::useWorkspace(SmoothConvolutionWorkspace& workspace) {
    convolution_.useWorkspace(workspace);
}

} // namespace tk::dsp
