#include "dsp/SmoothConvolutionProcessor.h"

#include "dsp/DspException.h"
#include "dsp/FusedKernels.h"

namespace tk::dsp {
namespace {

std::size_t checkedBlockSize(std::size_t blockSize)
{
    if (blockSize < 2)
        throw DspException("SmoothConvolutionProcessor requires a block size of at least two");
    return blockSize;
}

} // namespace

SmoothConvolutionProcessor::SmoothConvolutionProcessor(std::size_t blockSize)
    : blockSize_(checkedBlockSize(blockSize)), output_(2 * blockSize - 1, 0.0f)
{
}

BufferView SmoothConvolutionProcessor::process(const BufferView& input)
{
    if (input.numChannels != 3)
        throw DspException("SmoothConvolutionProcessor requires exactly three channels");
    if (input.numFrames != blockSize_)
        throw DspException("SmoothConvolutionProcessor input size does not match block size");

    kernels::smoothConvolve(input.channels[0], input.channels[1], input.channels[2], blockSize_,
                            output_.data());

    BufferView out;
    out.channels[0] = output_.data();
    out.numChannels = 1;
    out.numFrames = output_.size();
    return out;
}

} // namespace tk::dsp
