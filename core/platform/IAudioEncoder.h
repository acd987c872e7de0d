#pragma once

#include <string>

#include "core/model/sound/AudioClip.h"
#include "core/platform/WriteFault.h"

namespace tk::qel::core {

// Writes clips as WAV files of 32-bit float samples. Synchronous.
class IAudioEncoder {
public:
    virtual ~IAudioEncoder() = default;
    // Replaces any file at the path with the clip, at its rate and channel
    // count; true when every frame was written. A failed encode leaves a
    // previous file at the path as it was.
    virtual bool encode(const AudioClip& clip, const std::string& path) = 0;
    // Why the last encode failed; None after one that succeeded.
    virtual WriteFault getFault() const = 0;
};

} // namespace tk::qel::core
