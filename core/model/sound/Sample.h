#pragma once

#include <string>

namespace tk::qel::core {

// One imported sound file of a room.
struct Sample {
    // The file name (with extension) the user imported; shown to the user.
    std::string name;
    // Sample rate in Hz of the stored file (imports store 48000).
    float sampleRate = 0.0f;
    // The stored file's name in the room's "samples" folder (a random
    // identifier plus extension): the key by which gestures and the pool
    // refer to the sample.
    std::string uuid;
    // 1 or 2.
    int numChannels = 0;

    // All four fields equal; the rate compared exactly.
    friend bool operator==(const Sample&, const Sample&) = default;
};

} // namespace tk::qel::core
