#pragma once

namespace tk::qel::core {

// A node of the motion curve: at `time` (fraction 0..1 of the sound's
// duration) the source is at `position` (fraction 0..1 of the path length).
struct MotionNode {
    float time = 0.0f;
    float position = 0.0f;

    bool operator==(const MotionNode&) const = default;
};

} // namespace tk::qel::core
