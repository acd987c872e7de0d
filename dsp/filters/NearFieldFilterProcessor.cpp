/*
 * Raises or lowers the lows with one shelf at a fixed frequency. process() forwards to a section
 * that keeps its state, while shelfCoefficients() hands the design to callers that run the
 * recursion themselves. Both take the frequency and the gain rule from the same place, so a change
 * to either reaches both.
 */
#include "dsp/filters/NearFieldFilterProcessor.h"

#include "dsp/base/IFactory.h"
#include "dsp/filters/BiquadType.h"
#include "dsp/filters/IBiquadFilterProcessor.h"

namespace tk::dsp {
namespace {

constexpr float kShelfFrequency = 700.0f; // Hz

// A gain of 0 or less (or NaN) leaves the lows as they are.
float shelfGain(float linearGain) {
    return linearGain > 0.0f ? linearGain : 1.0f;
}

} // namespace

NearFieldFilterProcessor::NearFieldFilterProcessor(float sampleRate, std::size_t blockSize,
                                                   const IFactory& factory)
    : shelf_(factory.createBiquadFilterProcessor(BiquadType::LowShelf, sampleRate, blockSize)) {
    shelf_->setCutoff(kShelfFrequency);
}

NearFieldFilterProcessor::~NearFieldFilterProcessor() = default;

BufferView NearFieldFilterProcessor::process(const BufferView& input) {
    return shelf_->process(input);
}

void NearFieldFilterProcessor::setLowFrequencyGain(float linearGain) {
    shelf_->setGain(shelfGain(linearGain));
}

BiquadCoefficients NearFieldFilterProcessor::shelfCoefficients(float linearGain,
                                                               float sampleRate) noexcept {
    // No setCutoff() call clamps the cutoff on this path, so it is limited here. setQ() is never
    // called on shelf_, hence the default Q.
    return BiquadCoefficients::design(BiquadType::LowShelf, sampleRate,
                                      BiquadCoefficients::limitCutoff(kShelfFrequency, sampleRate),
                                      BiquadCoefficients::kDefaultQ, shelfGain(linearGain));
}

} // namespace tk::dsp
