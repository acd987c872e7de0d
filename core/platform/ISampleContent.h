#pragma once

#include <string>

#include "core/storage/UnpackedSample.h"

namespace tk::qel::core {

// The sample sounds embedded in the program ("bee.wav", "bouncing-ball.wav",
// "helicopter.wav", "ocean-waves.wav", "wind-chimes.wav"). [message thread]
class ISampleContent {
public:
    virtual ~ISampleContent() = default;
    // Writes the named embedded sound into a temporary folder (replacing the
    // file) and returns the written file; any other name, or a failed write
    // or read, gives an empty path with zeros.
    virtual UnpackedSample unpack(const std::string& fileName) = 0;
};

} // namespace tk::qel::core
