#include "dsp/filters/LinkwitzRileyFilterProcessor.h"

#include <algorithm>
#include <cstddef>

#include "dsp/base/IFactory.h"
#include "dsp/base/MonoView.h"
#include "dsp/filters/BiquadType.h"
#include "dsp/filters/IBiquadFilterProcessor.h"

namespace tk::dsp {
namespace {

// The sections run a block at a time, so that each keeps an output buffer of
// one block rather than one of the whole signal (the reverb generator sends
// seconds of noise through a hundred sections, which would otherwise hold
// tens of megabytes for as long as the generator lives). Their memory carries
// over from block to block: the result is the same sample for sample.
constexpr std::size_t kCascadeBlock = 4096;

void cascade(IBiquadFilterProcessor& first, IBiquadFilterProcessor& second,
             const std::vector<float>& input, std::vector<float>& band) {
    const std::size_t length = input.size();
    band.resize(length);
    // The sections only read their input. Each block is read before the same
    // frames of the band are written, so the band may be the input itself.
    float* samples = const_cast<float*>(input.data());
    for (std::size_t start = 0; start < length; start += kCascadeBlock) {
        const std::size_t n = std::min(kCascadeBlock, length - start);
        const BufferView out = second.process(first.process(monoView(samples + start, n)));
        std::copy_n(out.channels[0], out.numFrames,
                    band.begin() + static_cast<std::ptrdiff_t>(start));
    }
}

} // namespace

LinkwitzRileyFilterProcessor::LinkwitzRileyFilterProcessor(float sampleRate,
                                                           const IFactory& factory)
    : lowPass1_(factory.createBiquadFilterProcessor(BiquadType::LowPass, sampleRate, 0))
    , lowPass2_(factory.createBiquadFilterProcessor(BiquadType::LowPass, sampleRate, 0))
    , highPass1_(factory.createBiquadFilterProcessor(BiquadType::HighPass, sampleRate, 0))
    , highPass2_(factory.createBiquadFilterProcessor(BiquadType::HighPass, sampleRate, 0)) {
    setCrossOverFrequency(crossOver_);
}

LinkwitzRileyFilterProcessor::~LinkwitzRileyFilterProcessor() = default;

void LinkwitzRileyFilterProcessor::setCrossOverFrequency(float frequencyHz) {
    crossOver_ = frequencyHz;
    for (auto* section : {lowPass1_.get(), lowPass2_.get(), highPass1_.get(), highPass2_.get()})
        section->setCutoff(frequencyHz);
}

void LinkwitzRileyFilterProcessor::process(const std::vector<float>& input, std::vector<float>& low,
                                           std::vector<float>& high) const {
    cascade(*lowPass1_, *lowPass2_, input, low);
    cascade(*highPass1_, *highPass2_, input, high);
}

} // namespace tk::dsp
