/*
 * Decodes, resamples and writes one sound in a single blocking call, stopping at the first step
 * that fails.
 */
#include "plugin/platform/soundfiles/AudioFileConverterAdapter.h"

#include <exception>

#include "audio/ClipConversion.h"
#include "core/engine/EngineConstants.h"
#include "plugin/platform/soundfiles/WavFileWriting.h"

namespace tk::qel {

bool AudioFileConverterAdapter::convertToEngineSampleRate(const std::string& sourcePath,
                                                          const std::string& targetPath) {
    const auto clip = decoder_.decode(sourcePath);
    if (!clip)
        return false;
    try {
        // Resampling and writing may run out of memory on a long sound; the handler turns that
        // into the ordinary false.
        return writeWavFile(audio::resampleClip(*clip, core::kEngineRate), targetPath, 32);
    } catch (const std::exception&) {
        return false; // out of memory
    }
}

} // namespace tk::qel
