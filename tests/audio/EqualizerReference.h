#pragma once

#include <vector>

#include "dsp/base/BufferView.h"
#include "dsp/base/MonoView.h"
#include "dsp/filters/BiquadFilterProcessor.h"
#include "dsp/filters/BiquadType.h"

namespace tk::qel::audio::test {

struct EqualizerGains {
    float low;
    float mid;
    float high;
};

// What a player's equaliser does to one channel, built the plain way: a chain
// of three dsp::BiquadFilterProcessor (low shelf 250 Hz, peak 1 kHz with Q 0.9,
// high shelf 4 kHz) with its own memory.
class EqualizerReference {
public:
    explicit EqualizerReference(float rate)
        : low_(dsp::BiquadType::LowShelf, rate, 0)
        , mid_(dsp::BiquadType::Peak, rate, 0)
        , high_(dsp::BiquadType::HighShelf, rate, 0) {
        low_.setCutoff(250.0f);
        mid_.setCutoff(1000.0f);
        mid_.setQ(0.9f);
        high_.setCutoff(4000.0f);
    }

    void setGains(const EqualizerGains& gains) {
        low_.setGain(gains.low);
        mid_.setGain(gains.mid);
        high_.setGain(gains.high);
    }

    std::vector<float> process(std::vector<float> x) {
        dsp::BufferView view = dsp::monoView(x.data(), x.size());
        const dsp::BufferView y = high_.process(mid_.process(low_.process(view)));
        return {y.channels[0], y.channels[0] + y.numFrames};
    }

private:
    dsp::BiquadFilterProcessor low_;
    dsp::BiquadFilterProcessor mid_;
    dsp::BiquadFilterProcessor high_;
};

} // namespace tk::qel::audio::test
