#include "plugin/platform/soundfiles/AudioFileConverterAdapter.h"

#include <exception>

#include "audio/ClipConversion.h"
#include "core/engine/EngineConstants.h"

namespace tk::qel {

bool AudioFileConverterAdapter::convertToEngineSampleRate(const std::string& sourcePath,
                                                          const std::string& targetPath) {
    const auto clip = decoder_.decode(sourcePath);
    if (!clip)
        return false;
    try {
        return encoder_.encode(audio::resampleClip(*clip, core::kEngineRate), targetPath);
    } catch (const std::exception&) {
        return false; // out of memory
    }
}

} // namespace tk::qel
