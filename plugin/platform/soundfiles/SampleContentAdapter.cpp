/*
 * Hands out an embedded sound as a file on disk. The name is looked up in a fixed table, its bytes
 * are written into the private temporary folder, and the written file is probed for its rate and
 * channels. A step that fails returns an empty result, so the path is not given out without its
 * facts.
 */
#include "plugin/platform/soundfiles/SampleContentAdapter.h"

#include <array>

#include "plugin/platform/soundfiles/SoundFileReading.h"
#include "plugin/platform/storage/EmbeddedFile.h"
#include "plugin/platform/storage/FileReplacement.h"
#include "plugin/platform/storage/PrivateTempFolder.h"

namespace tk::qel {

namespace {

constexpr std::array<const char*, 5> kSampleNames{"bee.wav", "bouncing-ball.wav", "helicopter.wav",
                                                  "ocean-waves.wav", "wind-chimes.wav"};

} // namespace

core::UnpackedSample SampleContentAdapter::unpack(const std::string& fileName) {
    // Points at the table's own string, so the file name used below is one of the listed five, not
    // the caller's text.
    const char* known = nullptr;
    for (const char* name : kSampleNames)
        if (fileName == name)
            known = name;
    if (known == nullptr)
        return {};
    const EmbeddedFile embedded = findEmbeddedFile(known);
    if (embedded.data == nullptr)
        return {};
    const auto folder = privateTempFolder(kFolderName);
    if (!folder)
        return {};
    const juce::File target = folder->getChildFile(known);
    const bool written = replaceFileThroughTemporary(target, [&](const juce::File& temporary) {
        return writeWholeFile(temporary, embedded.data, embedded.size);
    });
    if (!written)
        return {};

    core::UnpackedSample result;
    result.path = target.getFullPathName().toStdString();
    const auto facts = probeSoundFile(result.path);
    if (!facts)
        return {};
    result.sampleRate = static_cast<float>(facts->sampleRate);
    result.channels = facts->channels;
    return result;
}

} // namespace tk::qel
