#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <juce_audio_formats/juce_audio_formats.h>

#include "support/plugin/TestSoundFiles.h"

// Generators of the crafted sound files that once crashed, stalled or
// exhausted the plug-in, each as small as the fault needs.
namespace tk::qel::test::hostile {

inline std::string bigEndian(std::uint32_t value, int bytes) {
    std::string out;
    for (int i = bytes - 1; i >= 0; --i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
    return out;
}

inline std::string littleEndian(std::uint32_t value, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
    return out;
}

inline std::string aiffChunk(const char* id, const std::string& body) {
    return std::string(id, 4) + bigEndian(static_cast<std::uint32_t>(body.size()), 4) + body +
           std::string(body.size() & 1, '\0');
}

inline std::string wavChunk(const char* id, const std::string& body) {
    return std::string(id, 4) + littleEndian(static_cast<std::uint32_t>(body.size()), 4) + body +
           std::string(body.size() & 1, '\0');
}

// An AIFF common chunk: mono or stereo, `frames` frames of `bits` bits at
// 48 kHz.
inline std::string comm(int channels, std::uint32_t frames, int bits) {
    const std::string rate("\x40\x0E\xBB\x80\0\0\0\0\0\0", 10);
    return aiffChunk("COMM", bigEndian(static_cast<std::uint32_t>(channels), 2) +
                                 bigEndian(frames, 4) +
                                 bigEndian(static_cast<std::uint32_t>(bits), 2) + rate);
}

inline std::string ssnd(std::size_t bytes) {
    return aiffChunk("SSND", bigEndian(0, 4) + bigEndian(0, 4) + std::string(bytes, '\x11'));
}

inline std::string aiff(const std::string& chunks) {
    return "FORM" + bigEndian(static_cast<std::uint32_t>(chunks.size() + 4), 4) + "AIFF" + chunks;
}

// A WAV format chunk; `extensibleMask` set makes it the extensible layout
// with that channel mask and the integer PCM sub-format.
inline std::string fmt(int channels, int bits, std::uint32_t extensibleMask = 0,
                       bool extensible = false) {
    const auto blockAlign = static_cast<std::uint32_t>(channels * bits / 8);
    std::string body = littleEndian(extensible ? 0xFFFE : 1, 2) +
                       littleEndian(static_cast<std::uint32_t>(channels), 2) +
                       littleEndian(48000, 4) + littleEndian(48000 * blockAlign, 4) +
                       littleEndian(blockAlign, 2) +
                       littleEndian(static_cast<std::uint32_t>(bits), 2);
    if (extensible)
        body += littleEndian(22, 2) + littleEndian(static_cast<std::uint32_t>(bits), 2) +
                littleEndian(extensibleMask, 4) + littleEndian(1, 4) + littleEndian(0, 2) +
                littleEndian(0x0010, 2) + std::string("\x80\x00\x00\xAA\x00\x38\x9B\x71", 8);
    return wavChunk("fmt ", body);
}

inline std::string wav(const std::string& chunks) {
    return "RIFF" + littleEndian(static_cast<std::uint32_t>(chunks.size() + 4), 4) + "WAVE" +
           chunks;
}

// The format library divides by the frame size of the format chunk it met
// last; these put a frame size of zero (mono, 4 bits) after the audio.
inline std::string aiffFormatAfterAudio() {
    return aiff(ssnd(400) + comm(1, 200, 4));
}
inline std::string aiffTwoFormats() {
    return aiff(comm(1, 200, 16) + ssnd(400) + comm(1, 200, 4));
}
inline std::string wavFormatAfterData() {
    return wav(fmt(1, 16) + wavChunk("data", std::string(400, '\x11')) + fmt(1, 4));
}
// An extensible channel mask with bits the library's channel types cannot
// represent.
inline std::string wavUnrepresentableChannelMask() {
    return wav(fmt(2, 16, 0xC0000003u, true) + wavChunk("data", std::string(400, '\x11')));
}
// 65,535 comments or markers that fit their chunk: the library collects them
// at a cost that grows with the square of their number.
inline std::string aiffManyComments() {
    std::string body = bigEndian(65535, 2);
    for (int i = 0; i < 65535; ++i)
        body += bigEndian(0, 4) + bigEndian(0, 2) + bigEndian(0, 2);
    return aiff(comm(1, 200, 16) + aiffChunk("COMT", body) + ssnd(400));
}
inline std::string aiffManyMarkers() {
    std::string body = bigEndian(65535, 2);
    for (int i = 0; i < 65535; ++i)
        body += bigEndian(static_cast<std::uint32_t>(i + 1), 2) + bigEndian(0, 4) +
                std::string(2, '\0');
    return aiff(comm(1, 200, 16) + aiffChunk("MARK", body) + ssnd(400));
}
// A 228-byte AIFF whose comment chunk declares 64,261 comments.
inline std::string aiffCommentBomb() {
    return aiff(comm(1, 4, 16) + aiffChunk("COMT", bigEndian(64261, 2) + std::string(156, '\0')) +
                ssnd(8));
}

// Files as common tools write them, whose metadata the reader must step over:
// a 48 kHz mono WAV with a 70 KB LIST comment, a WAV with 1,500 cue points,
// an AIFF with 1,500 markers, a WAV whose extensible channel mask has bit 31
// set. Each holds 200 frames of 16-bit sound.
inline std::string wavWithLongComment() {
    return wav(fmt(1, 16) +
               wavChunk("LIST", "INFOICMT" + littleEndian(70000, 4) + std::string(70000, 'c')) +
               wavChunk("data", std::string(400, '\x11')));
}
inline std::string wavWithCuePoints() {
    std::string cues = littleEndian(1500, 4);
    for (std::uint32_t i = 0; i < 1500; ++i)
        cues += littleEndian(i + 1, 4) + littleEndian(i, 4) + "data" + littleEndian(0, 4) +
                littleEndian(0, 4) + littleEndian(i % 200, 4);
    return wav(fmt(1, 16) + wavChunk("cue ", cues) + wavChunk("data", std::string(400, '\x11')));
}
inline std::string aiffWithMarkers() {
    std::string body = bigEndian(1500, 2);
    for (std::uint32_t i = 0; i < 1500; ++i)
        body += bigEndian(i + 1, 2) + bigEndian(i % 200, 4) + std::string("\x03m01", 4);
    return aiff(comm(1, 200, 16) + aiffChunk("MARK", body) + ssnd(400));
}
inline std::string wavChannelMaskBit31() {
    return wav(fmt(2, 16, 0x80000003u, true) + wavChunk("data", std::string(800, '\x11')));
}
// A valid mono 8-bit WAV at 8 kHz of `seconds` of silence: longer than the
// longest sound the plug-in takes at a twelfth of the bytes of 48 kHz.
inline std::string longQuietWav(int seconds) {
    const auto frames = static_cast<std::uint32_t>(seconds) * 8000u;
    const std::string format =
        wavChunk("fmt ", littleEndian(1, 2) + littleEndian(1, 2) + littleEndian(8000, 4) +
                             littleEndian(8000, 4) + littleEndian(1, 2) + littleEndian(8, 2));
    return wav(format + wavChunk("data", std::string(frames, '\x80')));
}

// A WAV or AIFF as a writer streaming to a pipe leaves it: the sizes it
// could not go back to fill in (the file's, the audio's and, in AIFF, the
// frame count) are placeholders, and `bytes` bytes of mono 16-bit sound run
// to the end of the file.
inline std::string streamedWav(std::uint32_t riffSize, std::uint32_t dataSize, std::size_t bytes) {
    return "RIFF" + littleEndian(riffSize, 4) + "WAVE" + fmt(1, 16) + "data" +
           littleEndian(dataSize, 4) + std::string(bytes, '\x11');
}
inline std::string streamedAiff(std::uint32_t formSize, std::uint32_t frames,
                                std::uint32_t ssndSize, std::size_t bytes) {
    return "FORM" + bigEndian(formSize, 4) + "AIFF" + comm(1, frames, 16) + "SSND" +
           bigEndian(ssndSize, 4) + bigEndian(0, 4) + bigEndian(0, 4) + std::string(bytes, '\x11');
}

// An RF64 file whose "ds64" chunk gives the audio 2^64 - 16 bytes: the end
// of the audio, reckoned as a sum, wraps to before the file's end.
inline std::string rf64WrappingDataSize() {
    const std::string ds64 =
        wavChunk("ds64", std::string(8, '\0') + littleEndian(0xFFFFFFF0u, 4) +
                             littleEndian(0xFFFFFFFFu, 4) + std::string(4 + 4 + 8, '\0'));
    return "RF64" + littleEndian(0xFFFFFFFFu, 4) + "WAVE" + ds64 + fmt(1, 16) + "data" +
           littleEndian(0xFFFFFFFFu, 4) + std::string(400, '\x11');
}

// The header of a mono 8-bit WAV at `rate` whose data chunk declares
// `frames` frames; the file of its sound is made by extending it to its size.
inline std::string wavHeaderAt(std::uint32_t rate, std::uint32_t frames) {
    const std::string format =
        wavChunk("fmt ", littleEndian(1, 2) + littleEndian(1, 2) + littleEndian(rate, 4) +
                             littleEndian(rate, 4) + littleEndian(1, 2) + littleEndian(8, 2));
    return "RIFF" + littleEndian(4 + static_cast<std::uint32_t>(format.size()) + 8 + frames, 4) +
           "WAVE" + format + "data" + littleEndian(frames, 4);
}

// 51 bytes: a common chunk, then a "cate" chunk of size 0 (the format
// library allocated one byte for it and read past it), then five bytes of
// nothing.
inline std::string aiffEmptyCategory() {
    return aiff(comm(1, 0, 16) + aiffChunk("cate", {})) + std::string(5, '\0');
}

#if JUCE_USE_FLAC
// `frames` frames of a mono 48 kHz sine as FLAC from the format library's
// writer, with the length its stream information claims set to `claimed`
// (0 keeps the true length).
inline std::string flac(int frames, std::uint64_t claimed = 0) {
    juce::MemoryBlock block;
    {
        auto* stream = new juce::MemoryOutputStream(block, false);
        std::unique_ptr<juce::AudioFormatWriter> writer(
            juce::FlacAudioFormat().createWriterFor(stream, 48000.0, 1, 16, {}, 0));
        if (writer == nullptr)
            return {};
        const auto sound = sineChannels(1, frames, 48000.0, 440.0);
        const float* channels[] = {sound[0].data(), nullptr};
        writer->writeFromFloatArrays(channels, 1, frames);
    }
    std::string bytes(static_cast<const char*>(block.getData()), block.getSize());
    if (claimed != 0 && bytes.size() > 26) {
        // Stream information from byte 8: the 36-bit length ends byte 25.
        std::uint64_t packed = 0;
        for (int i = 18; i < 26; ++i)
            packed = (packed << 8) | static_cast<unsigned char>(bytes[static_cast<std::size_t>(i)]);
        packed = (packed & ~((std::uint64_t{1} << 36) - 1)) | claimed;
        for (int i = 25; i >= 18; --i, packed >>= 8)
            bytes[static_cast<std::size_t>(i)] = static_cast<char>(packed & 0xFF);
    }
    return bytes;
}
#endif

// The format library's FLAC and Vorbis writers, where the including target
// compiles them (the VST3 test host compiles WAV alone).
#if JUCE_USE_OGGVORBIS
// `frames` frames of a stereo 48 kHz sine as Ogg Vorbis.
inline std::string ogg(int frames) {
    juce::MemoryBlock block;
    {
        auto* stream = new juce::MemoryOutputStream(block, false);
        std::unique_ptr<juce::AudioFormatWriter> writer(
            juce::OggVorbisAudioFormat().createWriterFor(stream, 48000.0, 2, 16, {}, 4));
        if (writer == nullptr)
            return {};
        const auto sound = sineChannels(2, frames, 48000.0, 440.0);
        const float* channels[] = {sound[0].data(), sound[1].data(), nullptr};
        writer->writeFromFloatArrays(channels, 2, frames);
    }
    return std::string(static_cast<const char*>(block.getData()), block.getSize());
}
#endif

} // namespace tk::qel::test::hostile
