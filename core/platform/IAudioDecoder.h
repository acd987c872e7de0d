#pragma once

#include <optional>
#include <string>

#include "core/model/AudioClip.h"

namespace tk::qel::core {

// Reads audio files (WAV and AIFF among them). Synchronous, on the caller's
// thread.
class IAudioDecoder {
public:
    virtual ~IAudioDecoder() = default;
    // The whole file as float samples at its own rate; none unless the file
    // opens and has one or two channels and at least one frame.
    virtual std::optional<AudioClip> decode(const std::string& path) = 0;
};

} // namespace tk::qel::core
