#include "plugin/platform/soundfiles/AudioTrimmerAdapter.h"

#include <exception>

#include "core/platform/WorkStopScope.h"
#include "plugin/platform/soundfiles/SoundFileReading.h"
#include "plugin/platform/soundfiles/WavFileWriting.h"

namespace tk::qel {
namespace {

constexpr int kDepthWhenUnreported = 24;

} // namespace

AudioTrimmerAdapter::AudioTrimmerAdapter(const core::IModelFactory& factory)
    : clipTrimmer_(factory.createClipTrimmer()) {}

bool AudioTrimmerAdapter::trim(const std::string& sourcePath, const std::string& targetPath,
                               float trimStart, float trimEnd, float fadeIn, float fadeOut) {
    const auto source = readSoundFile(sourcePath);
    // Cutting and encoding a long sound take a noticeable time of their own.
    if (!source || core::isWorkStopRequested())
        return false;
    const int depth = source->bitsPerSample > 0 ? source->bitsPerSample : kDepthWhenUnreported;
    try {
        const auto trimmed = clipTrimmer_->trim(source->clip, trimStart, trimEnd, fadeIn, fadeOut);
        return trimmed && writeWavFile(*trimmed, targetPath, depth);
    } catch (const std::exception&) {
        return false; // out of memory
    }
}

} // namespace tk::qel
