#include "plugin/platform/soundfiles/SoundFileReading.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include <juce_audio_formats/juce_audio_formats.h>

#include "core/platform/BackgroundFreeing.h"
#include "core/platform/IAudioDecoder.h"
#include "core/platform/WorkStopScope.h"
#include "plugin/platform/soundfiles/CompressedSoundDecoding.h"
#include "plugin/platform/soundfiles/SoundFileChunkScan.h"
#include "plugin/platform/soundfiles/SplicedSoundStream.h"
#include "plugin/platform/storage/FileReplacement.h"
#include "plugin/platform/storage/RegularFileStream.h"

namespace tk::qel {
namespace {

enum class Format { Wav, Aiff, Flac, Vorbis };

// Frames read from an uncompressed file per call of the format library.
constexpr int kFramesPerRead = 1 << 16;

void tellRefusal(SoundFileRefusal* refusal, SoundFileRefusal cause) {
    if (refusal != nullptr)
        *refusal = cause;
}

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

// The cause for facts a reader gave, or None when the reader may take them.
SoundFileRefusal judgeFacts(const SoundFileFacts& facts, std::int64_t frames) {
    if (facts.channels > 2)
        return SoundFileRefusal::ChannelCount;
    if (facts.channels < 1 || !(facts.sampleRate > 0.0) || !std::isfinite(facts.sampleRate))
        return SoundFileRefusal::Damaged;
    if (!core::isReadableSoundRate(facts.sampleRate))
        return SoundFileRefusal::SampleRate;
    if (frames < 1)
        return SoundFileRefusal::Empty;
    if (frames > core::maxSoundFramesAt(facts.sampleRate))
        return SoundFileRefusal::TooLong;
    return SoundFileRefusal::None;
}

// A reader of the sound of a WAV or AIFF file: the format library is handed
// only the header the chunk scan built and the bytes of the sound, never a
// chunk of the file that is not its format or its audio.
std::unique_ptr<juce::AudioFormatReader> uncompressedReader(std::unique_ptr<RegularFileStream> in,
                                                            Format format,
                                                            SoundFileRefusal* refusal) {
    const SoundChunkScan scan = scanSoundChunks(*in);
    if (!scan.sound) {
        tellRefusal(refusal, scan.refusal);
        return nullptr;
    }
    const UncompressedSound& sound = *scan.sound;
    if (sound.aiff != (format == Format::Aiff)) {
        tellRefusal(refusal, SoundFileRefusal::Damaged); // the name says another format
        return nullptr;
    }
    const auto bytes = sound.frames * sound.bytesPerFrame;
    auto spliced =
        std::make_unique<SplicedSoundStream>(sound.header, std::move(in), sound.audioStart, bytes);
    std::unique_ptr<juce::AudioFormatReader> reader;
    if (format == Format::Wav)
        reader.reset(juce::WavAudioFormat().createReaderFor(spliced.release(), true));
    else
        reader.reset(juce::AiffAudioFormat().createReaderFor(spliced.release(), true));
    // The library reads back the header built for it: anything else than
    // what the scan found means it could not take the format after all.
    if (reader == nullptr || reader->lengthInSamples != sound.frames ||
        static_cast<int>(reader->numChannels) != sound.facts.channels ||
        reader->sampleRate != sound.facts.sampleRate) {
        tellRefusal(refusal, SoundFileRefusal::UnsupportedEncoding);
        return nullptr;
    }
    return reader;
}

std::optional<DecodedSoundChannels> readUncompressed(juce::AudioFormatReader& reader,
                                                     SoundFileRefusal* refusal) {
    const auto frames = static_cast<std::size_t>(reader.lengthInSamples);
    const auto numChannels = static_cast<int>(reader.numChannels);
    // The memory is reserved whole but filled block by block, so that a
    // stop asked meanwhile ends the reading within a block, not after the
    // whole sound's memory has been cleared. Each block is read into a small
    // buffer that stays in the cache and appended from there, so the clip's
    // memory is written once, not cleared first and then overwritten (a
    // fifth less time for a ten-minute render).
    std::vector<std::vector<float>> channels(static_cast<std::size_t>(numChannels));
    try {
        for (std::vector<float>& channel : channels)
            channel.reserve(frames);
    } catch (const std::bad_alloc&) {
        tellRefusal(refusal, SoundFileRefusal::OutOfMemory);
        return std::nullopt;
    }
    std::vector<float> block(2 * static_cast<std::size_t>(kFramesPerRead));
    for (std::size_t start = 0; start < frames; start += kFramesPerRead) {
        if (core::isWorkStopRequested()) {
            tellRefusal(refusal, SoundFileRefusal::Stopped);
            // What was read goes back on the freeing thread: the owner
            // stopping the work does not wait for it.
            core::freeInBackground(std::move(channels));
            return std::nullopt;
        }
        const auto count = std::min<std::size_t>(kFramesPerRead, frames - start);
        float* destinations[2] = {block.data(), block.data() + kFramesPerRead};
        if (!reader.read(destinations, numChannels, static_cast<juce::int64>(start),
                         static_cast<int>(count))) {
            tellRefusal(refusal, SoundFileRefusal::NotReadable);
            return std::nullopt;
        }
        for (std::size_t c = 0; c < channels.size(); ++c) // within the reserve: no reallocation
            channels[c].insert(channels[c].end(), destinations[c], destinations[c] + count);
    }
    return DecodedSoundChannels{std::move(channels), reader.sampleRate,
                                static_cast<int>(reader.bitsPerSample)};
}

// The file's format and a stream over it, when it is a regular file of a
// known format.
std::optional<std::pair<Format, std::unique_ptr<RegularFileStream>>>
openSoundFile(const std::string& path, SoundFileRefusal* refusal) {
    const auto file = fileAtAbsolutePath(path);
    if (!file) {
        tellRefusal(refusal, SoundFileRefusal::NotReadable);
        return std::nullopt;
    }
    const auto format = formatOf(*file);
    if (!format) {
        tellRefusal(refusal, SoundFileRefusal::UnknownFormat);
        return std::nullopt;
    }
    auto in = std::make_unique<RegularFileStream>(*file);
    if (!in->openedOk()) {
        tellRefusal(refusal, SoundFileRefusal::NotReadable);
        return std::nullopt;
    }
    return std::make_pair(*format, std::move(in));
}

} // namespace

std::optional<SoundFileFacts> probeSoundFile(const std::string& path, SoundFileRefusal* refusal) {
    tellRefusal(refusal, SoundFileRefusal::None);
    try {
        auto opened = openSoundFile(path, refusal);
        if (!opened)
            return std::nullopt;
        auto& [format, in] = *opened;
        if (format == Format::Flac)
            return probeFlac(*in, refusal);
        if (format == Format::Vorbis)
            return probeVorbis(*in, refusal);
        const auto reader = uncompressedReader(std::move(in), format, refusal);
        if (reader == nullptr)
            return std::nullopt;
        return SoundFileFacts{reader->sampleRate, static_cast<int>(reader->numChannels),
                              static_cast<int>(reader->bitsPerSample)};
    } catch (const std::exception&) {
        tellRefusal(refusal, SoundFileRefusal::OutOfMemory);
        return std::nullopt;
    }
}

std::optional<DecodedSoundChannels> readSoundFileChannels(const std::string& path,
                                                          SoundFileRefusal* refusal) {
    tellRefusal(refusal, SoundFileRefusal::None);
    if (core::isWorkStopRequested()) {
        tellRefusal(refusal, SoundFileRefusal::Stopped);
        return std::nullopt;
    }
    try {
        auto opened = openSoundFile(path, refusal);
        if (!opened)
            return std::nullopt;
        auto& [format, in] = *opened;
        std::optional<DecodedSoundChannels> decoded;
        if (format == Format::Flac) {
            decoded = decodeFlac(*in, core::kMaxSoundFrames, refusal);
        } else if (format == Format::Vorbis) {
            decoded = decodeVorbis(*in, core::kMaxSoundFrames, refusal);
        } else if (const auto reader = uncompressedReader(std::move(in), format, refusal)) {
            decoded = readUncompressed(*reader, refusal);
        }
        if (!decoded)
            return std::nullopt;
        const SoundFileFacts facts{decoded->sampleRate, static_cast<int>(decoded->channels.size()),
                                   decoded->bitsPerSample};
        const auto frames = decoded->channels.empty()
                                ? std::int64_t{0}
                                : static_cast<std::int64_t>(decoded->channels.front().size());
        if (const auto cause = judgeFacts(facts, frames); cause != SoundFileRefusal::None) {
            tellRefusal(refusal, cause);
            return std::nullopt;
        }
        return decoded;
    } catch (const std::exception&) {
        tellRefusal(refusal, SoundFileRefusal::OutOfMemory);
        return std::nullopt;
    }
}

std::optional<DecodedSoundFile> readSoundFile(const std::string& path, SoundFileRefusal* refusal) {
    auto decoded = readSoundFileChannels(path, refusal);
    if (!decoded)
        return std::nullopt;
    try {
        return DecodedSoundFile{core::AudioClip(std::move(decoded->channels), decoded->sampleRate),
                                decoded->bitsPerSample};
    } catch (const std::exception&) {
        // A clip the model refuses (or no memory for it): no clip.
        tellRefusal(refusal, SoundFileRefusal::OutOfMemory);
        return std::nullopt;
    }
}

} // namespace tk::qel
