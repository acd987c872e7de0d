#pragma once

namespace tk::dsp {

// The one sample rate the library runs at, in Hz: the embedded head-related
// responses are made for it, and delays in samples count at it.
inline constexpr float kSampleRate = 48000.0f;

// π and 2π in single precision, the values every angle and frequency of the
// library converts through (2π is exact: doubling a float rounds nothing).
inline constexpr float kPi = 3.1415927f;
inline constexpr float kTwoPi = 2.0f * kPi;
static_assert(kTwoPi == 6.2831855f);

// Speed of sound in air, metres per second.
inline constexpr float kSpeedOfSound = 343.0f;

} // namespace tk::dsp
