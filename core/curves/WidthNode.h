#pragma once

namespace tk::qel::core {

// A node of the stereo-width curve: at `time` (fraction 0..1 of the sound's
// duration) the two channels of a stereo sound are `width` degrees apart
// (-180..180; a negative width exchanges the sides).
struct WidthNode {
    float time = 0.0f;
    float width = 0.0f;

    bool operator==(const WidthNode&) const = default;
};

} // namespace tk::qel::core
