#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <memory>
#include <vector>

#include "dsp/reverb/IReverbTailIRGenerator.h"

namespace tk::dsp {

class IDiffuseFieldEqualizer;
class IFactory;
class IFilterBankProcessor;
class IHrtfDatabase;
class ILinkwitzRileyFilterProcessor;
class IRT60;
class IVelvetNoiseProcessor;

// Velvet noise of 1.6 · RT60 split into 8 octave-spaced bands, each decayed
// with its own RT60 (RT60 · (0.1^damping)^(i / 7) for band i) and summed;
// below 700 Hz every channel carries one shared tail, above it a tail of its
// own; finally the diffuse-field magnitude of the head-related responses is
// imposed (read from the database at construction: the database need not
// outlive the generator). Band-wise decaying noise as in Välimäki et al.,
// "Late reverberation synthesis using filtered velvet noise", Applied
// Sciences 7(5), 2017.
//
// One thread at a time; the crossover and the filter bank keep their filter
// state from one tail to the next, as a continuous signal would.
class ReverbTailIRGenerator final : public IReverbTailIRGenerator {
public:
    ReverbTailIRGenerator(std::size_t channels, float sampleRate, const IHrtfDatabase& database,
                          const IFactory& factory);
    ~ReverbTailIRGenerator() override;

    void setStartIps(std::size_t impulsesPerSecond) override;
    void setEndIps(std::size_t impulsesPerSecond) override;
    void setAmplitudeScattering(float scattering) override;
    void setRT60(std::chrono::duration<float> seconds) override;
    void setHFDamping(float damping) override;
    std::vector<std::vector<float>> generate() override;

    static constexpr std::size_t kBands = 8;
    // The response lasts this many times the RT60: it ends 96 dB below its
    // start.
    static constexpr float kLengthInRT60 = 1.6f;

private:
    void updateBandDecays();
    std::vector<float> channelTail();

    std::size_t channels_;
    std::unique_ptr<IVelvetNoiseProcessor> noise_;
    std::unique_ptr<IFilterBankProcessor> filterBank_;
    std::unique_ptr<ILinkwitzRileyFilterProcessor> crossover_;
    std::unique_ptr<IDiffuseFieldEqualizer> equalizer_;
    std::array<std::unique_ptr<IRT60>, kBands> bandDecays_;
    std::size_t startIps_ = 1000;
    std::size_t endIps_ = 1000;
    float scattering_ = 0.0f;
    float damping_ = 0.0f;
    float rt60_ = 1.0f;
    std::chrono::duration<double> duration_{1.6};
};

} // namespace tk::dsp
