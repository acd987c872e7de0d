#pragma once

#include <string>

#include "core/model/AudioClip.h"

namespace tk::qel::core {

// Writes clips as WAV files of 32-bit float samples. Synchronous.
class IAudioEncoder {
public:
    virtual ~IAudioEncoder() = default;
    // Replaces any file at the path with the clip, at its rate and channel
    // count; true when every frame was written.
    virtual bool encode(const AudioClip& clip, const std::string& path) = 0;
};

} // namespace tk::qel::core
