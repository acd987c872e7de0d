/*
 * Splits channel 0 into bands by peeling the lowest off at each crossover and passing the rest on,
 * then corrects the phase of the lower bands. The constructor builds both sets of filters, and
 * process() runs them in that order over shared scratch buffers. Filter state carries over, so
 * calls must supply consecutive blocks of one signal. The returned view points into bands_, which
 * the next call overwrites.
 */
#include "dsp/filters/FilterBankProcessor.h"

#include <algorithm>
#include <cmath>

#include "dsp/base/DspException.h"
#include "dsp/base/IFactory.h"
#include "dsp/filters/ILinkwitzRileyFilterProcessor.h"

namespace tk::dsp {
namespace {

// Four bands at 48 kHz give 4, 8 and 16 kHz for k = 0, 1, 2. k must not exceed bands - 2, or the
// unsigned difference wraps.
float crossOverFrequency(float sampleRate, std::size_t bands, std::size_t k) {
    // Dividing by a power of two is exact, so ldexp equals the division.
    return std::ldexp(sampleRate / 3.0f, -static_cast<int>(bands - 2 - k));
}

} // namespace

FilterBankProcessor::FilterBankProcessor(std::size_t bands, float sampleRate, std::size_t blockSize,
                                         const IFactory& factory)
    : bandCount_(bands)
    , blockSize_(blockSize) {
    if (bands == 0)
        throw DspException("FilterBankProcessor requires at least one band");
    if (bands > BufferView::maxChannels)
        throw DspException("FilterBankProcessor band count exceeds BufferView::maxChannels");

    for (std::size_t k = 0; k + 1 < bands; ++k) {
        crossovers_.push_back(factory.createLinkwitzRileyFilterProcessor(sampleRate));
        crossovers_.back()->setCrossOverFrequency(crossOverFrequency(sampleRate, bands, k));
    }
    phaseAlignment_.resize(bands);
    // With four bands, band 0 gets crossovers 1 and 2, band 1 gets crossover 2, and the top two
    // get none.
    for (std::size_t k = 0; k + 2 < bands; ++k)
        for (std::size_t j = k + 1; j + 1 < bands; ++j) {
            phaseAlignment_[k].push_back(factory.createLinkwitzRileyFilterProcessor(sampleRate));
            phaseAlignment_[k].back()->setCrossOverFrequency(
                crossOverFrequency(sampleRate, bands, j));
        }

    bands_.assign(bands, std::vector<float>(blockSize, 0.0f));
    scratchA_.assign(blockSize, 0.0f);
    scratchB_.assign(blockSize, 0.0f);
}

FilterBankProcessor::~FilterBankProcessor() = default;

BufferView FilterBankProcessor::process(const BufferView& input) {
    if (input.numChannels == 0)
        throw DspException("FilterBankProcessor requires at least one channel");
    const std::size_t n = input.numFrames;
    if (n != blockSize_) {
        for (auto& band : bands_)
            band.resize(n);
        scratchA_.resize(n);
        scratchB_.resize(n);
        blockSize_ = n;
    }

    std::copy_n(input.channels[0], n, scratchA_.data());
    for (std::size_t k = 0; k + 1 < bandCount_; ++k) {
        crossovers_[k]->process(scratchA_, bands_[k], scratchB_);
        // The high output becomes the next input; two buffers are needed because a crossover's
        // input must not be its output.
        scratchA_.swap(scratchB_);
    }
    // With a single band this is the unfiltered input.
    bands_[bandCount_ - 1].swap(scratchA_);

    for (std::size_t k = 0; k < bandCount_; ++k)
        for (const auto& allPass : phaseAlignment_[k]) {
            allPass->process(bands_[k], scratchA_, scratchB_);
            for (std::size_t i = 0; i < n; ++i)
                bands_[k][i] = scratchA_[i] + scratchB_[i];
        }

    BufferView out;
    for (std::size_t k = 0; k < bandCount_; ++k)
        out.channels[k] = bands_[k].data();
    out.numChannels = bandCount_;
    out.numFrames = n;
    return out;
}

} // namespace tk::dsp
