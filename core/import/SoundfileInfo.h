#pragma once

#include <string>

namespace tk::qel::core {

// The sound-related half of one gesture-table row.
struct SoundfileInfo {
    // The name of the file the room sample came from; empty when the gesture
    // has no sound or the room holds no sample of its stored name.
    std::string sampleName;
    // Seconds of the gesture's dry clip; 0 without one.
    float duration = 0.0f;
    // Gestures of the room playing the same stored sample, this one included;
    // 0 without a sound.
    int shareCount = 0;
    // 1 or 2; 0 when no room sample is found.
    int channelCount = 0;

    bool operator==(const SoundfileInfo&) const = default;
};

} // namespace tk::qel::core
