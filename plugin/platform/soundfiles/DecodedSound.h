#pragma once

#include <vector>

namespace tk::qel {

// What a sound file's header says about it, without its samples.
struct SoundFileFacts {
    double sampleRate = 0.0;
    int channels = 0;
    // The bit depth the file reports (0 when it reports none).
    int bitsPerSample = 0;
};

// A sound file read whole as plain channels of 32-bit floats.
struct DecodedSoundChannels {
    std::vector<std::vector<float>> channels;
    double sampleRate = 0.0;
    int bitsPerSample = 0;
};

} // namespace tk::qel
