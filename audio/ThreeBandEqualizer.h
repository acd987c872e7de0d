#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "core/engine/IEqualizer.h"
#include "dsp/base/BufferView.h"
#include "dsp/filters/BiquadCoefficients.h"

namespace tk::qel::audio {

// A player's three-band equaliser: a low shelf at 250 Hz, a peak at 1 kHz with
// Q 0.9 and a high shelf at 4 kHz (the shelves with Q 0.70710677), in that
// order, each a direct form I biquad with the coefficients of
// dsp::BiquadCoefficients, so that every channel gives the same samples as a
// chain of three dsp::BiquadFilterProcessor with these settings. Band gains are
// linear amplitude ratios, 1 being flat.
//
// It serves up to four channels that share the band gains (a player's main and
// send paths, left and right), each with its own filter memory; the channels
// are filtered together, four lanes at a time.
//
// A flat equaliser (all three gains exactly 1) is the identity up to float
// rounding, so it leaves the samples untouched once the memory of an earlier
// setting has died away: after the gains become flat the filters run on for
// the frames their slowest pole needs to decay by 1e-12. While it is bypassed
// the memory of every section follows the input as an identity filter's
// would, so a later change of gain resumes the filters without a
// discontinuity.
//
// [audio thread] The setters and processInPlace() neither allocate, lock nor
// throw; prepare() runs on the audio thread or the preparing thread while no
// block runs.
class ThreeBandEqualizer final : public core::IEqualizer {
public:
    static constexpr std::size_t kMaxChannels = 4;

    explicit ThreeBandEqualizer(float sampleRate) noexcept;

    void setLowGain(float gain) noexcept override;
    void setMidGain(float gain) noexcept override;
    void setHighGain(float gain) noexcept override;

    // Filters the first min(view.numChannels, kMaxChannels) channels of the
    // view in place over view.numFrames frames; channel c always uses memory
    // c. The memory of channels past the view's count stays as it was.
    void processInPlace(const dsp::BufferView& view) noexcept;

    // True when processInPlace() leaves the samples as they are.
    bool isBypassed() const noexcept { return isFlat() && settleRemaining_ == 0; }

    // New coefficients for the rate with the band gains held so far, and
    // cleared memory.
    void prepare(float sampleRate) noexcept;

private:
    static constexpr std::size_t kBands = 3;
    // The equaliser's input and the outputs of its three sections.
    static constexpr std::size_t kTaps = kBands + 1;
    using Lanes = std::array<float, kMaxChannels>;

    // The last two samples (index 0 the latest) of every tap in every lane.
    struct Memory {
        std::array<Lanes, kTaps> previous{};
        std::array<Lanes, kTaps> beforePrevious{};
    };

    bool isFlat() const noexcept;
    void setBandGain(std::size_t band, float gain) noexcept;
    void followInput(const dsp::BufferView& view, std::size_t channels) noexcept;

    float sampleRate_ = 0.0f;
    std::array<float, kBands> gains_{1.0f, 1.0f, 1.0f};
    std::array<dsp::BiquadCoefficients, kBands> sections_{};
    Memory memory_;
    // Frames the flat filters run before the bypass takes over, and how many
    // of them are left.
    std::uint64_t settleFrames_ = 0;
    std::uint64_t settleRemaining_ = 0;
};

} // namespace tk::qel::audio
