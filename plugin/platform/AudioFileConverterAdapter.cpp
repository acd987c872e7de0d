/*
 * Decodes the source file, resamples its clip to 48000 Hz and encodes the result to the target
 * path.
 */
#include "plugin/platform/AudioFileConverterAdapter.h"

#include <exception>

#include "audio/ClipConversion.h"

namespace tk::qel {
namespace {

constexpr double engineSampleRate = 48000.0;

} // namespace

bool AudioFileConverterAdapter::convertToEngineSampleRate(const std::string& sourcePath,
                                                          const std::string& targetPath) {
    const auto clip = decoder.decode(sourcePath);
    if (!clip)
        return false;
    // An exception from resampling or encoding becomes the same false as a failed write.
    try {
        return encoder.encode(audio::resampleClip(*clip, engineSampleRate), targetPath);
    } catch (const std::exception&) {
        return false; // out of memory
    }
}

} // namespace tk::qel
