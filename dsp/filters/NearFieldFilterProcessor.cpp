#include "dsp/filters/NearFieldFilterProcessor.h"

#include "dsp/base/IFactory.h"
#include "dsp/filters/BiquadType.h"
#include "dsp/filters/IBiquadFilterProcessor.h"

namespace tk::dsp {

NearFieldFilterProcessor::NearFieldFilterProcessor(float sampleRate, std::size_t blockSize,
                                                   const IFactory& factory)
    : shelf_(factory.createBiquadFilterProcessor(BiquadType::LowShelf, sampleRate, blockSize)) {
    shelf_->setCutoff(700.0f);
}

NearFieldFilterProcessor::~NearFieldFilterProcessor() = default;

BufferView NearFieldFilterProcessor::process(const BufferView& input) {
    return shelf_->process(input);
}

void NearFieldFilterProcessor::setLowFrequencyGain(float linearGain) {
    shelf_->setGain(linearGain > 0.0f ? linearGain : 1.0f);
}

} // namespace tk::dsp
