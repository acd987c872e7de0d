/*
 * Selects which response shape a biquad section is designed for.
 */
#pragma once

namespace tk::dsp {

enum class BiquadType : int {
    LowPass = 0,
    HighPass = 1,
    LowShelf = 2,
    HighShelf = 3,
    Peak = 4,
};

} // namespace tk::dsp
