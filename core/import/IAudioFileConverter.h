#pragma once

#include <string>

namespace tk::qel::core {

// Converts an audio file to the engine's 48 kHz. Synchronous.
class IAudioFileConverter {
public:
    virtual ~IAudioFileConverter() = default;
    // Decodes the source (false when that gives nothing), converts it to
    // 48000 Hz and writes it to the target as a 32-bit float WAV file; the
    // result of that write.
    virtual bool convertToEngineSampleRate(const std::string& sourcePath,
                                           const std::string& targetPath) = 0;
};

} // namespace tk::qel::core
