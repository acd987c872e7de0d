#pragma once

#include <string>

namespace tk::qel::core {

// An embedded sample sound written out to a file; an empty path with zeros
// when it could not be written.
struct UnpackedSample {
    std::string path;        // absolute
    float sampleRate = 0.0f; // Hz
    int channels = 0;
};

} // namespace tk::qel::core
