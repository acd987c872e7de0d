#include "dsp/reverb/RT60.h"

#include <algorithm>
#include <cmath>

#include "dsp/base/DspConstants.h"

namespace tk::dsp {
namespace {

// floor(x) as a count; 0 for anything below 1 or NaN, saturated where a
// size_t would overflow (such a decay is flat for any signal that fits in memory).
std::size_t floorToCount(float x) {
    if (!(x >= 1.0f))
        return 0;
    constexpr float kLimit = 9.2233720e18f; // below 2^63
    return x >= kLimit ? static_cast<std::size_t>(kLimit) : static_cast<std::size_t>(std::floor(x));
}

} // namespace

RT60::RT60(float sampleRate)
    : sampleRate_(sampleRate) {}

void RT60::setRT60(const std::chrono::duration<float>& seconds) {
    decayLength_ = floorToCount(seconds.count() * sampleRate_);
}

void RT60::process(std::vector<float>& signal) const {
    if (decayLength_ == 0) {
        std::fill(signal.begin(), signal.end(), 0.0f);
        return;
    }
    const auto d = static_cast<float>(std::pow(0.001, 1.0 / static_cast<double>(decayLength_)));
    float gain = 1.0f;
    for (float& s : signal) {
        s *= gain;
        gain *= d;
    }

    const std::size_t length = signal.size();
    const std::size_t fade = std::min(length, floorToCount(sampleRate_ * 0.005f));
    for (std::size_t j = 1; j <= fade; ++j) {
        const float g =
            (std::cos(kPi * static_cast<float>(j) / static_cast<float>(fade)) + 1.0f) / 2.0f;
        signal[length - fade + j - 1] *= g;
    }
}

} // namespace tk::dsp
