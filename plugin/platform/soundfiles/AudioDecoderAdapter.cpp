/*
 * Hands the path to readSoundFile and moves the clip out of its result; a failed read gives no
 * value.
 */
#include "plugin/platform/soundfiles/AudioDecoderAdapter.h"

#include "plugin/platform/soundfiles/SoundFileReading.h"

namespace tk::qel {

std::optional<core::AudioClip> AudioDecoderAdapter::decode(const std::string& path) {
    auto file = readSoundFile(path);
    if (!file)
        return std::nullopt;
    return std::move(file->clip);
}

} // namespace tk::qel
