#include "dsp/filters/LinkwitzRileyFilterProcessor.h"

#include <algorithm>

#include "dsp/base/IFactory.h"
#include "dsp/base/MonoView.h"
#include "dsp/filters/BiquadType.h"
#include "dsp/filters/IBiquadFilterProcessor.h"

namespace tk::dsp {
namespace {

void cascade(IBiquadFilterProcessor& first, IBiquadFilterProcessor& second,
             const std::vector<float>& input, std::vector<float>& band) {
    // The sections only read their input.
    float* samples = const_cast<float*>(input.data());
    const BufferView out = second.process(first.process(monoView(samples, input.size())));
    band.assign(out.channels[0], out.channels[0] + out.numFrames);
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
