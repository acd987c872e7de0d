#pragma once

namespace tk::dsp {

// Single-period waveforms of a phase x in [0, 1]; 0 outside it.
struct Waveform {
    static float sine(float x) noexcept;
    static float saw(float x) noexcept;
    static float triangle(float x) noexcept;
    static float square(float x) noexcept;
};

} // namespace tk::dsp
