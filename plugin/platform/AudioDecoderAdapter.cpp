/*
 * Reads a sound file and hands on only its clip; a failed read gives an empty optional.
 */
#include "plugin/platform/AudioDecoderAdapter.h"

#include "plugin/platform/SoundFileReading.h"

namespace tk::qel {

std::optional<core::AudioClip> AudioDecoderAdapter::decode(const std::string& path) {
    auto file = readSoundFile(path);
    if (!file)
        return std::nullopt;
    return std::move(file->clip);
}

} // namespace tk::qel
