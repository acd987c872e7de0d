/*
 * Builds a multichannel impulse response from random impulses, shaped first in time and then in
 * frequency. The setters store their values; reverberation time and damping also go straight on to
 * the band decays, while the noise settings are handed over at the start of generate().
 * channelTail() makes one full-band tail, and generate() calls it once for the lows that the
 * channels share and once more per channel for its own highs. Each sum of lows and highs is
 * equalized last.
 */
#include "dsp/reverb/ReverbTailIRGenerator.h"

#include <algorithm>
#include <cmath>

#include "dsp/base/IFactory.h"
#include "dsp/filters/IDiffuseFieldEqualizer.h"
#include "dsp/filters/IFilterBankProcessor.h"
#include "dsp/filters/ILinkwitzRileyFilterProcessor.h"
#include "dsp/reverb/IRT60.h"
#include "dsp/reverb/IVelvetNoiseProcessor.h"
#include "dsp/spatial/RoomGeometry.h"

namespace tk::dsp {
namespace {
constexpr float kCrossoverHz = 700.0f;
constexpr std::size_t kEqualizerTaps = 512;
} // namespace

ReverbTailIRGenerator::ReverbTailIRGenerator(std::size_t channels, float sampleRate,
                                             const IHrtfDatabase& database, const IFactory& factory)
    : channels_(channels)
    , noise_(factory.createVelvetNoiseProcessor(sampleRate))
    , filterBank_(factory.createFilterBankProcessor(kBands, sampleRate, 0))
    , crossover_(factory.createLinkwitzRileyFilterProcessor(sampleRate))
    , equalizer_(factory.createDiffuseFieldEqualizer(database, kEqualizerTaps)) {
    crossover_->setCrossOverFrequency(kCrossoverHz);
    for (auto& decay : bandDecays_)
        decay = factory.createRT60(sampleRate);
    // An RT60 starts with a decay length of 0, which silences its signal, so the default time has
    // to reach the bands before the first generate().
    updateBandDecays();
}

ReverbTailIRGenerator::~ReverbTailIRGenerator() = default;

void ReverbTailIRGenerator::setStartIps(std::size_t impulsesPerSecond) {
    startIps_ = impulsesPerSecond;
}

void ReverbTailIRGenerator::setEndIps(std::size_t impulsesPerSecond) {
    endIps_ = impulsesPerSecond;
}

void ReverbTailIRGenerator::setAmplitudeScattering(float scattering) {
    scattering_ = scattering;
}

void ReverbTailIRGenerator::setRT60(std::chrono::duration<float> seconds) {
    rt60_ = seconds.count();
    duration_ = std::chrono::duration<double>(kLengthInRT60 * rt60_);
    updateBandDecays();
}

void ReverbTailIRGenerator::setHFDamping(float damping) {
    damping_ = RoomGeometry::unitRatio(damping);
    updateBandDecays();
}

void ReverbTailIRGenerator::updateBandDecays() {
    // With a damping of 0.5 the base is about 0.316, so an RT60 of 2 s stays 2 s in band 0 and
    // shrinks to about 0.63 s in band 7.
    const float base = std::pow(0.1f, damping_);
    const std::size_t bands = bandDecays_.size();
    for (std::size_t i = 0; i < bands; ++i) {
        const float exponent =
            bands > 1 ? static_cast<float>(i) / static_cast<float>(bands - 1) : 0.0f;
        bandDecays_[i]->setRT60(std::chrono::duration<float>(rt60_ * std::pow(base, exponent)));
    }
}

std::vector<float> ReverbTailIRGenerator::channelTail() {
    const BufferView noise = noise_->process(BufferView{});
    if (noise.numChannels == 0 || noise.numFrames == 0)
        return {};
    const BufferView bands = filterBank_->process(noise);
    std::vector<float> tail(noise.numFrames, 0.0f);
    std::vector<float> band;
    for (std::size_t i = 0; i < std::min(bandDecays_.size(), bands.numChannels); ++i) {
        // The decay works in place on a vector, so the band is copied out of the filter bank's
        // view first.
        band.assign(bands.channels[i], bands.channels[i] + bands.numFrames);
        bandDecays_[i]->process(band);
        // The index runs over the tail's length, so the filter bank must return as many frames as
        // it was given.
        for (std::size_t k = 0; k < tail.size(); ++k)
            tail[k] += band[k];
    }
    return tail;
}

std::vector<std::vector<float>> ReverbTailIRGenerator::generate() {
    noise_->setStartIps(startIps_);
    noise_->setEndIps(endIps_);
    noise_->setAmplitudeScattering(scattering_);
    noise_->setDuration(duration_);

    std::vector<float> sharedLow, low, high;
    // Only sharedLow is kept from this tail; its highs are overwritten by those of the first
    // channel.
    crossover_->process(channelTail(), sharedLow, high);

    std::vector<std::vector<float>> out(channels_);
    for (auto& channel : out) {
        const std::vector<float> tail = channelTail();
        // Without noise the channel stays empty instead of becoming a block of zeros.
        if (tail.empty())
            continue;
        crossover_->process(tail, low, high);
        channel.assign(std::max(sharedLow.size(), high.size()), 0.0f);
        for (std::size_t k = 0; k < std::min(sharedLow.size(), high.size()); ++k)
            channel[k] = sharedLow[k] + high[k];
        equalizer_->process(channel);
    }
    return out;
}

} // namespace tk::dsp
