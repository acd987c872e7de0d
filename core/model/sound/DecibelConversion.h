#pragma once

namespace tk::qel::core {

// dB to a linear factor through Gain::decibelsToLinear (double precision),
// rounded to float once: the conversion of single levels (gain, send, master).
float decibelsToLinearGain(float decibels);

// dB to a linear factor as 10^(dB / 20) computed in single precision: the
// conversion of the equaliser bands.
float decibelsToLinearBand(float decibels);

} // namespace tk::qel::core
