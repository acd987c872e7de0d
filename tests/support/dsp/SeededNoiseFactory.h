#pragma once

#include <cstdint>
#include <memory>

#include "dsp/reverb/ReverbTailIRGenerator.h"
#include "dsp/reverb/ReverbTailProcessor.h"
#include "dsp/reverb/VelvetNoiseProcessor.h"
#include "support/dsp/ForwardingFactory.h"

namespace tk::dsp::test {

// The real factory, but its velvet noise starts from one fixed seed, and the
// reverb tails and their response generators are built through it: two tails
// made here and given the same settings play the same response, so what
// differs between two tails is their settings' doing.
class SeededNoiseFactory final : public ForwardingFactory {
public:
    explicit SeededNoiseFactory(std::uint32_t seed)
        : seed_(seed) {}

    std::unique_ptr<IReverbTailProcessor>
    createReverbTailProcessor(std::size_t channels, std::size_t blockSize,
                              float sampleRate) const override {
        return std::make_unique<ReverbTailProcessor>(channels, blockSize, sampleRate, *this);
    }

    std::unique_ptr<IReverbTailIRGenerator>
    createReverbTailIRGenerator(std::size_t channels, float sampleRate,
                                const IHrtfDatabase& database) const override {
        return std::make_unique<ReverbTailIRGenerator>(channels, sampleRate, database, *this);
    }

    std::unique_ptr<IVelvetNoiseProcessor>
    createVelvetNoiseProcessor(float sampleRate) const override {
        return std::make_unique<VelvetNoiseProcessor>(sampleRate, seed_);
    }

private:
    std::uint32_t seed_;
};

} // namespace tk::dsp::test
