#include "plugin/platform/SoundFileReading.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>
#include <memory>
#include <vector>

#include <juce_audio_formats/juce_audio_formats.h>

#include "plugin/platform/FileReplacement.h"
#include "plugin/platform/SoundFileChunkScan.h"

namespace tk::qel {
namespace {

// No compressed format of the basic set stores more audio than this in one
// byte (digital silence in FLAC's largest blocks comes to a few thousand).
constexpr juce::int64 kMaxCompressedFramesPerByte = 8192;

// The bytes in front of the audio data of the smallest file of an
// uncompressed format (RIFF, "fmt " and "data" headers; FORM, COMM and SSND
// headers), or none for a compressed format.
std::optional<juce::int64> smallestHeaderBytes(const juce::AudioFormatReader& reader) {
    const auto& name = reader.getFormatName();
    if (name == juce::WavAudioFormat().getFormatName())
        return 44;
    if (name == juce::AiffAudioFormat().getFormatName())
        return 54;
    return std::nullopt;
}

bool fileCanHoldFrames(const juce::AudioFormatReader& reader, juce::int64 fileBytes) {
    const auto frames = reader.lengthInSamples;
    if (const auto header = smallestHeaderBytes(reader)) {
        const auto bytesPerSample =
            std::max<juce::int64>(1, (static_cast<juce::int64>(reader.bitsPerSample) + 7) / 8);
        const auto bytesPerFrame = bytesPerSample * static_cast<juce::int64>(reader.numChannels);
        return frames <= (fileBytes - *header) / bytesPerFrame;
    }
    return frames <= fileBytes * kMaxCompressedFramesPerByte;
}

} // namespace

std::optional<DecodedSoundChannels> readSoundFileChannels(const std::string& path) {
    const auto file = fileAtAbsolutePath(path);
    if (!file || !file->existsAsFile() || !hasPlausibleChunks(*file))
        return std::nullopt;
    try {
        juce::AudioFormatManager formats;
        formats.registerBasicFormats();
        const std::unique_ptr<juce::AudioFormatReader> reader(formats.createReaderFor(*file));
        if (reader == nullptr)
            return std::nullopt;
        const auto numChannels = static_cast<int>(reader->numChannels);
        const auto frames = reader->lengthInSamples;
        const auto rate = reader->sampleRate;
        if (numChannels < 1 || numChannels > 2 || frames <= 0 ||
            frames > std::numeric_limits<int>::max())
            return std::nullopt;
        if (!(rate > 0.0) || !std::isfinite(rate) || !fileCanHoldFrames(*reader, file->getSize()))
            return std::nullopt;

        std::vector<std::vector<float>> channels(
            static_cast<std::size_t>(numChannels),
            std::vector<float>(static_cast<std::size_t>(frames)));
        float* destinations[2] = {channels[0].data(),
                                  numChannels > 1 ? channels[1].data() : nullptr};
        if (!reader->read(destinations, numChannels, 0, static_cast<int>(frames)))
            return std::nullopt;
        return DecodedSoundChannels{std::move(channels), rate,
                                    static_cast<int>(reader->bitsPerSample)};
    } catch (const std::exception&) {
        // Out of memory for a long file: nothing.
        return std::nullopt;
    }
}

std::optional<DecodedSoundFile> readSoundFile(const std::string& path) {
    auto decoded = readSoundFileChannels(path);
    if (!decoded)
        return std::nullopt;
    try {
        return DecodedSoundFile{core::AudioClip(std::move(decoded->channels), decoded->sampleRate),
                                decoded->bitsPerSample};
    } catch (const std::exception&) {
        // A clip the model refuses: no clip.
        return std::nullopt;
    }
}

} // namespace tk::qel
