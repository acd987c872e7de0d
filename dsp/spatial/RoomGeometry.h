#pragma once

namespace tk::dsp {

// Volume and total wall area of a shoebox room, and the arithmetic the
// reverb-tail estimators share (metres, seconds).
struct RoomGeometry {
    float volume = 0.0f;
    float surface = 0.0f;

    static RoomGeometry of(float width, float depth, float height);
    // When the tail begins after the direct sound: 12 + 20 · V / S milliseconds.
    float onsetMilliseconds() const;

    // A room side: at least 0.01 m; NaN counts as 0.01 m.
    static float sanitizedSide(float metres);
    // A ratio held to 0..1; NaN counts as 0.
    static float unitRatio(float value);
};

} // namespace tk::dsp
