#include "plugin/platform/soundfiles/AudioTrimmerAdapter.h"

#include <exception>
#include <utility>

#include "core/platform/BackgroundFreeing.h"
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
    auto source = readSoundFile(sourcePath);
    if (!source)
        return false;
    // Cutting and encoding a long sound take a noticeable time of their own.
    // The sound read goes back on the freeing thread, so that an owner
    // stopping the work does not wait for its memory.
    bool written = false;
    if (!core::isWorkStopRequested()) {
        const int depth = source->bitsPerSample > 0 ? source->bitsPerSample : kDepthWhenUnreported;
        try {
            auto trimmed = clipTrimmer_->trim(source->clip, trimStart, trimEnd, fadeIn, fadeOut);
            written = trimmed && writeWavFile(*trimmed, targetPath, depth);
            if (trimmed)
                core::freeInBackground(std::move(*trimmed));
        } catch (const std::exception&) {
            // out of memory
        }
    }
    core::freeInBackground(std::move(source->clip));
    return written;
}

} // namespace tk::qel
