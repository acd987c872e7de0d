#pragma once

#include <cstddef>
#include <memory>

#include "core/IEqualizer.h"
#include "dsp/IProcessor.h"

namespace tk::dsp {
class IBiquadFilterProcessor;
class IFactory;
} // namespace tk::dsp

namespace tk::qel::audio {

// A player's three-band equaliser on one channel: a low shelf at 250 Hz, a
// peak at 1 kHz with Q 0.9 and a high shelf at 4 kHz (the shelves keep the
// biquad's default Q of 0.70710677). Band gains are linear amplitude ratios,
// 1 being flat.
//
// Here the setters act at once on the filters: the player calls them on the
// audio thread when a command arrives (its own message-thread setters only
// push commands). process() filters channel 0 of the view through the three
// bands and returns one channel of the same frame count; it allocates nothing
// for blocks up to the prepared block size.
class ThreeBandEqualizer final : public core::IEqualizer, public dsp::IProcessor {
public:
    ThreeBandEqualizer(float sampleRate, std::size_t blockSize, const dsp::IFactory& factory);
    ~ThreeBandEqualizer() override;

    void setLowGain(float gain) override;
    void setMidGain(float gain) override;
    void setHighGain(float gain) override;

    dsp::BufferView process(const dsp::BufferView& input) override;

    // Builds new filters for the rate and block size, with the band gains
    // held so far (state cleared). Allocates: not for the audio thread.
    void prepare(float sampleRate, std::size_t blockSize, const dsp::IFactory& factory);

private:
    std::unique_ptr<dsp::IBiquadFilterProcessor> low_;
    std::unique_ptr<dsp::IBiquadFilterProcessor> mid_;
    std::unique_ptr<dsp::IBiquadFilterProcessor> high_;
    float lowGain_ = 1.0f;
    float midGain_ = 1.0f;
    float highGain_ = 1.0f;
};

} // namespace tk::qel::audio
