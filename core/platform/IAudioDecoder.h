#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/model/AudioClip.h"

namespace tk::qel::core {

// The longest sound the system takes, in frames: lengths are counted in
// 32-bit signed integers. A longer sound is refused wherever it is read.
inline constexpr std::int64_t kMaxSoundFrames = 2147483647;

// Reads audio files (WAV and AIFF among them). Synchronous, on the caller's
// thread.
class IAudioDecoder {
public:
    virtual ~IAudioDecoder() = default;
    // The whole file as float samples at its own rate; none unless the file
    // opens and has one or two channels and between 1 and kMaxSoundFrames
    // frames. No value is the one answer to every refusal (missing,
    // unreadable, damaged, hostile or too long), so callers can treat any
    // such file as absent.
    virtual std::optional<AudioClip> decode(const std::string& path) = 0;
};

} // namespace tk::qel::core
