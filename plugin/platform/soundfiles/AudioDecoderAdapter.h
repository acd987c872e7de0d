#pragma once

#include <optional>
#include <string>

#include "core/platform/IAudioDecoder.h"

namespace tk::qel {

// Reads a mono or stereo sound file into a clip at the file's own rate, as
// readSoundFile does. Stateless; each call builds its own format manager.
class AudioDecoderAdapter final : public core::IAudioDecoder {
public:
    std::optional<core::AudioClip> decode(const std::string& path) override;
};

} // namespace tk::qel
