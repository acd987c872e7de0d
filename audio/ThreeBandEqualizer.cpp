#include "audio/ThreeBandEqualizer.h"

#include "dsp/BiquadType.h"
#include "dsp/IBiquadFilterProcessor.h"
#include "dsp/IFactory.h"

namespace tk::qel::audio {
namespace {
constexpr float kLowShelfHz = 250.0f;
constexpr float kPeakHz = 1000.0f;
constexpr float kPeakQ = 0.9f;
constexpr float kHighShelfHz = 4000.0f;
} // namespace

ThreeBandEqualizer::ThreeBandEqualizer(float sampleRate, std::size_t blockSize, const dsp::IFactory& factory)
{
    prepare(sampleRate, blockSize, factory);
}

ThreeBandEqualizer::~ThreeBandEqualizer() = default;

void ThreeBandEqualizer::setLowGain(float gain)
{
    lowGain_ = gain;
    low_->setGain(gain);
}

void ThreeBandEqualizer::setMidGain(float gain)
{
    midGain_ = gain;
    mid_->setGain(gain);
}

void ThreeBandEqualizer::setHighGain(float gain)
{
    highGain_ = gain;
    high_->setGain(gain);
}

dsp::BufferView ThreeBandEqualizer::process(const dsp::BufferView& input)
{
    return high_->process(mid_->process(low_->process(input)));
}

void ThreeBandEqualizer::prepare(float sampleRate, std::size_t blockSize, const dsp::IFactory& factory)
{
    auto low = factory.createBiquadFilterProcessor(dsp::BiquadType::LowShelf, sampleRate, blockSize);
    auto mid = factory.createBiquadFilterProcessor(dsp::BiquadType::Peak, sampleRate, blockSize);
    auto high = factory.createBiquadFilterProcessor(dsp::BiquadType::HighShelf, sampleRate, blockSize);
    low->setCutoff(kLowShelfHz);
    mid->setCutoff(kPeakHz);
    mid->setQ(kPeakQ);
    high->setCutoff(kHighShelfHz);
    low->setGain(lowGain_);
    mid->setGain(midGain_);
    high->setGain(highGain_);
    low_ = std::move(low);
    mid_ = std::move(mid);
    high_ = std::move(high);
}

} // namespace tk::qel::audio
