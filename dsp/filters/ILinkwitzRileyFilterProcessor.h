#pragma once

#include <vector>

namespace tk::dsp {

// A fourth-order Linkwitz-Riley crossover: splits a signal into a low and a
// high band at one frequency. The bands sum to an all-pass of the input.
class ILinkwitzRileyFilterProcessor {
public:
    virtual ~ILinkwitzRileyFilterProcessor() = default;

    // Hz, clamped by the sections like a biquad cutoff.
    virtual void setCrossOverFrequency(float frequencyHz) = 0;

    // low and high are resized to input.size() and receive the two bands. The
    // sections keep their state from call to call, so consecutive calls
    // continue one signal. input must not be low or high.
    virtual void process(const std::vector<float>& input, std::vector<float>& low,
                         std::vector<float>& high) const = 0;
};

} // namespace tk::dsp
