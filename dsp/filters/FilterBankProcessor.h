#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "dsp/filters/IFilterBankProcessor.h"

namespace tk::dsp {

class IFactory;
class ILinkwitzRileyFilterProcessor;

// A chain of B - 1 fourth-order Linkwitz-Riley crossovers at
// sampleRate / 3 / 2^(B - 2 - k), k = 0 .. B - 2 (250 Hz .. 16 kHz for eight
// bands at 48 kHz): crossover k splits what lies above crossover k - 1 into
// band k and the rest; band B - 1 keeps what is left.
//
// Band k < B - 2 also passes through the all-pass (low + high) of every
// crossover above it, so that all bands share the same phase response and
// their sum is the all-pass of the whole chain: with unit band gains the
// bands add up to the input's magnitude spectrum exactly. Without that, each
// lower band would meet the upper ones out of phase near the next crossover
// (about -2.8 dB at every crossover of an octave-spaced chain). The bands'
// magnitudes are those of the plain chain.
//
// B is 1..16 (DspException otherwise). process() needs at least one input
// channel (DspException), keeps every filter's state from call to call and
// resizes its buffers when a block of another length arrives.
class FilterBankProcessor final : public IFilterBankProcessor {
public:
    FilterBankProcessor(std::size_t bands, float sampleRate, std::size_t blockSize,
                        const IFactory& factory);
    ~FilterBankProcessor() override;

    BufferView process(const BufferView& input) override;

private:
    std::size_t bandCount_;
    std::size_t blockSize_;
    std::vector<std::unique_ptr<ILinkwitzRileyFilterProcessor>> crossovers_;
    // phaseAlignment_[k] holds the all-passes of crossovers k + 1 .. B - 2 for band k.
    std::vector<std::vector<std::unique_ptr<ILinkwitzRileyFilterProcessor>>> phaseAlignment_;
    std::vector<std::vector<float>> bands_;
    std::vector<float> scratchA_;
    std::vector<float> scratchB_;
};

} // namespace tk::dsp
