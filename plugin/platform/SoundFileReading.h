#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/model/AudioClip.h"

namespace tk::qel {

// A sound file read whole: its clip at the file's own rate and the bit depth
// the file reports (0 when it reports none).
struct DecodedSoundFile {
    core::AudioClip clip;
    int bitsPerSample = 0;
};

// A sound file read whole as plain channels, for readers that keep the
// samples themselves (the trim overlay's waveform cache).
struct DecodedSoundChannels {
    std::vector<std::vector<float>> channels;
    double sampleRate = 0.0;
    int bitsPerSample = 0;
};

// Reads the file at an absolute path with the basic formats of the audio
// format library (WAV and AIFF among them) into a clip of 32-bit floats.
// No value unless the file opens, has one or two channels, a positive sample
// rate and between 1 and 2^31 - 1 frames, and its header claims no more
// frames than the file can hold: an uncompressed file must hold every byte of
// them beyond the smallest header of its format, a compressed one at most
// 8192 frames per byte (beyond any real codec); and a WAV or AIFF file must
// pass the bounded chunk scan of hasPlausibleChunks. So a damaged or hostile
// header is refused before anything is allocated for it. Never throws.
std::optional<DecodedSoundFile> readSoundFile(const std::string& path);

// The same reading, with the same refusals, giving the channels themselves.
std::optional<DecodedSoundChannels> readSoundFileChannels(const std::string& path);

} // namespace tk::qel
