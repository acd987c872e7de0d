/*
 * Returns the reason a sound file is refused, or an empty string when it is accepted, by probing
 * it first and then, for the two compressed extensions, reading it whole and dropping the samples.
 */
#include "plugin/platform/soundfiles/SoundFileCheckAdapter.h"

#include <juce_core/juce_core.h>

#include "plugin/platform/soundfiles/SoundFileReading.h"

namespace tk::qel {

std::string SoundFileCheckAdapter::refusalOf(const std::string& path) {
    SoundFileRefusal refusal = SoundFileRefusal::None;
    if (!probeSoundFile(path, &refusal))
        return describeRefusal(refusal);
    const auto extension = juce::File(juce::String(path)).getFileExtension().toLowerCase();
    if (extension == ".flac" || extension == ".ogg") {
        if (!readSoundFile(path, &refusal))
            return describeRefusal(refusal);
    }
    return {};
}

} // namespace tk::qel
