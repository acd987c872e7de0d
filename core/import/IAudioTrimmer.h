#pragma once

#include <string>

namespace tk::qel::core {

// Cuts and fades an audio file into another. Synchronous.
class IAudioTrimmer {
public:
    virtual ~IAudioTrimmer() = default;
    // Decodes the source (one or two channels, at least one frame), keeps the
    // part from trimStart to trimEnd (ratios 0..1 of the sound) with fades of
    // fadeIn and fadeOut (ratios of the kept part) and writes it to the
    // target with the source's rate, channel count and bit depth (24 bits
    // when the source reports none), replacing any file there; false when any
    // step fails.
    virtual bool trim(const std::string& sourcePath, const std::string& targetPath, float trimStart,
                      float trimEnd, float fadeIn, float fadeOut) = 0;
};

} // namespace tk::qel::core
