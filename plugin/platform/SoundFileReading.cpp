/*
 * Turns the file at an absolute path into facts, plain channels or a clip, giving no value when a
 * step fails. The extension picks the format: FLAC and Vorbis streams go to their own decoders,
 * while WAV and AIFF streams must pass the chunk scan and a check of the claimed length against
 * the file's size before samples are read. The facts are checked again on the result, whichever
 * path made it. readSoundFile builds its clip from readSoundFileChannels, so both refuse the same
 * files first. Standard exceptions are turned into no value.
 */
#include "plugin/platform/SoundFileReading.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <memory>
#include <utility>
#include <vector>

#include <juce_audio_formats/juce_audio_formats.h>

#include "core/platform/IAudioDecoder.h"
#include "plugin/platform/CompressedSoundDecoding.h"
#include "plugin/platform/FileReplacement.h"
#include "plugin/platform/RegularFileStream.h"
#include "plugin/platform/SoundFileChunkScan.h"

namespace tk::qel {
namespace {

enum class Format { Wav, Aiff, Flac, Vorbis };

// The bytes in front of the audio data of the smallest file of an
// uncompressed format (RIFF, "fmt " and "data" headers; FORM, COMM and SSND
// headers).
constexpr juce::int64 kSmallestWavHeaderBytes = 44;
constexpr juce::int64 kSmallestAiffHeaderBytes = 54;
// Frames read from an uncompressed file per call of the format library.
constexpr int kFramesPerRead = 1 << 16;

// The name alone decides, in upper or lower case: "Kick.WAV" is read as WAV whatever its bytes
// hold.
std::optional<Format> formatOf(const juce::File& file) {
    const auto extension = file.getFileExtension().toLowerCase();
    if (extension == ".wav" || extension == ".bwf")
        return Format::Wav;
    if (extension == ".aif" || extension == ".aiff")
        return Format::Aiff;
    if (extension == ".flac")
        return Format::Flac;
    if (extension == ".ogg")
        return Format::Vorbis;
    return std::nullopt;
}

bool isUsable(const SoundFileFacts& facts) {
    // The comparison refuses NaN as well as zero and below; isfinite then refuses infinity.
    return facts.channels >= 1 && facts.channels <= 2 && facts.sampleRate > 0.0 &&
           std::isfinite(facts.sampleRate);
}

bool isUsableLength(std::int64_t frames) {
    return frames >= 1 && frames <= core::kMaxSoundFrames;
}

// A reader of a WAV or AIFF file whose chunks passed the scan and whose
// header claims a usable sound that the file can hold.
std::unique_ptr<juce::AudioFormatReader> uncompressedReader(std::unique_ptr<RegularFileStream> in,
                                                            Format format) {
    // The scan leaves the stream wherever it stopped, and the library must start at the first
    // byte.
    if (!hasPlausibleChunks(*in) || !in->setPosition(0))
        return nullptr;
    // Taken now, because the stream belongs to the library once released.
    const auto fileBytes = in->getTotalLength();
    std::unique_ptr<juce::AudioFormatReader> reader;
    // The flag true makes the library delete the stream when no reader comes of it; a reader that
    // is made owns it.
    if (format == Format::Wav)
        reader.reset(juce::WavAudioFormat().createReaderFor(in.release(), true));
    else
        reader.reset(juce::AiffAudioFormat().createReaderFor(in.release(), true));
    if (reader == nullptr)
        return nullptr;
    const SoundFileFacts facts{reader->sampleRate, static_cast<int>(reader->numChannels),
                               static_cast<int>(reader->bitsPerSample)};
    const auto frames = reader->lengthInSamples;
    if (!isUsable(facts) || !isUsableLength(frames))
        return nullptr;
    const auto header = format == Format::Wav ? kSmallestWavHeaderBytes : kSmallestAiffHeaderBytes;
    // Rounds up to whole bytes: 12 bits take 2, and a reported 0 still counts as 1, so the divisor
    // below is not zero.
    const auto bytesPerSample =
        std::max<juce::int64>(1, (static_cast<juce::int64>(reader->bitsPerSample) + 7) / 8);
    const auto bytesPerFrame = bytesPerSample * static_cast<juce::int64>(reader->numChannels);
    // Dividing avoids a product that could overflow. With 16-bit stereo, 1044 bytes minus the 44
    // of the header hold 250 frames, so a claim of 251 is refused; a file smaller than the header
    // is refused too.
    if (frames > (fileBytes - header) / bytesPerFrame)
        return nullptr;
    return reader;
}

// Expects a reader from uncompressedReader: its one or two channels fit the two destinations
// below, and its length is already bounded before the vectors are allocated.
std::optional<DecodedSoundChannels> readUncompressed(juce::AudioFormatReader& reader) {
    const auto frames = static_cast<std::size_t>(reader.lengthInSamples);
    const auto numChannels = static_cast<int>(reader.numChannels);
    std::vector<std::vector<float>> channels(static_cast<std::size_t>(numChannels),
                                             std::vector<float>(frames));
    for (std::size_t start = 0; start < frames; start += kFramesPerRead) {
        // 100000 frames take two reads, of 65536 and 34464.
        const auto count = std::min<std::size_t>(kFramesPerRead, frames - start);
        float* destinations[2] = {channels[0].data() + start,
                                  numChannels > 1 ? channels[1].data() + start : nullptr};
        if (!reader.read(destinations, numChannels, static_cast<juce::int64>(start),
                         static_cast<int>(count)))
            return std::nullopt;
    }
    return DecodedSoundChannels{std::move(channels), reader.sampleRate,
                                static_cast<int>(reader.bitsPerSample)};
}

// The file's format and a stream over it, when it is a regular file of a
// known format.
std::optional<std::pair<Format, std::unique_ptr<RegularFileStream>>>
openSoundFile(const std::string& path) {
    const auto file = fileAtAbsolutePath(path);
    if (!file)
        return std::nullopt;
    const auto format = formatOf(*file);
    if (!format)
        return std::nullopt;
    auto in = std::make_unique<RegularFileStream>(*file);
    if (!in->openedOk())
        return std::nullopt;
    return std::make_pair(*format, std::move(in));
}

} // namespace

std::optional<SoundFileFacts> probeSoundFile(const std::string& path) {
    try {
        auto opened = openSoundFile(path);
        if (!opened)
            return std::nullopt;
        auto& [format, in] = *opened;
        std::optional<SoundFileFacts> facts;
        if (format == Format::Flac) {
            facts = probeFlac(*in);
        } else if (format == Format::Vorbis) {
            facts = probeVorbis(*in);
        } else if (const auto reader = uncompressedReader(std::move(in), format)) {
            // These values come from the reader's header; no sample is read.
            facts = SoundFileFacts{reader->sampleRate, static_cast<int>(reader->numChannels),
                                   static_cast<int>(reader->bitsPerSample)};
        }
        if (!facts || !isUsable(*facts))
            return std::nullopt;
        return facts;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<DecodedSoundChannels> readSoundFileChannels(const std::string& path) {
    try {
        auto opened = openSoundFile(path);
        if (!opened)
            return std::nullopt;
        // These names refer into opened, which must outlive the decoding; the stream is moved out
        // only for WAV and AIFF.
        auto& [format, in] = *opened;
        std::optional<DecodedSoundChannels> decoded;
        if (format == Format::Flac) {
            decoded = decodeFlac(*in, core::kMaxSoundFrames);
        } else if (format == Format::Vorbis) {
            decoded = decodeVorbis(*in, core::kMaxSoundFrames);
        } else if (const auto reader = uncompressedReader(std::move(in), format)) {
            decoded = readUncompressed(*reader);
        }
        // Tested before front() is called below, which needs at least one channel.
        if (!decoded || decoded->channels.empty())
            return std::nullopt;
        const SoundFileFacts facts{decoded->sampleRate, static_cast<int>(decoded->channels.size()),
                                   decoded->bitsPerSample};
        if (!isUsable(facts) ||
            !isUsableLength(static_cast<std::int64_t>(decoded->channels.front().size())))
            return std::nullopt;
        return decoded;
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
        // Only the channels are moved out, so the rate and bit depth can still be read.
        return DecodedSoundFile{core::AudioClip(std::move(decoded->channels), decoded->sampleRate),
                                decoded->bitsPerSample};
    } catch (const std::exception&) {
        // A clip the model refuses: no clip.
        return std::nullopt;
    }
}

} // namespace tk::qel
