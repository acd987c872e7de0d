#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <juce_audio_formats/juce_audio_formats.h>

// Small compressed files that decode to far more frames than their size
// suggests: the readers must stop them at the longest sound, cheaply. They
// are also seeds for the fuzz targets, which cannot see inside the FLAC and
// Vorbis libraries and so would never find such files themselves.
namespace tk::qel::test::longsound {

inline std::uint8_t flacCrc8(const std::string& bytes) {
    std::uint8_t crc = 0;
    for (const char c : bytes) {
        crc ^= static_cast<std::uint8_t>(c);
        for (int bit = 0; bit < 8; ++bit)
            crc = static_cast<std::uint8_t>((crc & 0x80) != 0 ? (crc << 1) ^ 0x07 : crc << 1);
    }
    return crc;
}

inline std::uint16_t flacCrc16(const std::string& bytes) {
    std::uint16_t crc = 0;
    for (const char c : bytes) {
        crc ^= static_cast<std::uint16_t>(static_cast<std::uint8_t>(c) << 8);
        for (int bit = 0; bit < 8; ++bit)
            crc = static_cast<std::uint16_t>((crc & 0x8000) != 0 ? (crc << 1) ^ 0x8005 : crc << 1);
    }
    return crc;
}

// The frame number as FLAC's UTF-8-like code (numbers below 2^16 suffice).
inline std::string flacFrameNumber(std::uint32_t n) {
    std::string out;
    if (n < 0x80) {
        out += static_cast<char>(n);
    } else if (n < 0x800) {
        out += static_cast<char>(0xC0 | (n >> 6));
        out += static_cast<char>(0x80 | (n & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (n >> 12));
        out += static_cast<char>(0x80 | ((n >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (n & 0x3F));
    }
    return out;
}

// A valid mono 16-bit FLAC stream at `rate` of `frames` frames of 65,535
// samples, each a constant subframe of 14 bytes or less: 4,096 frames are
// 268,431,360 samples in about 57 KB. The stream information claims no
// length.
inline std::string constantFlac(std::uint32_t frames, std::uint32_t rate = 48000) {
    constexpr std::uint32_t kBlock = 65535;
    std::string out = "fLaC";
    out += std::string("\x80\x00\x00\x22", 4); // last block, STREAMINFO, 34 bytes
    out += std::string("\xFF\xFF\xFF\xFF", 4); // smallest and largest block
    out += std::string(6, '\0');               // frame sizes unknown
    // Rate (20 bits), channels - 1 (3), bits - 1 (5), total samples (36).
    const std::uint64_t packed =
        (std::uint64_t{rate} << 44) | (std::uint64_t{0} << 41) | (std::uint64_t{15} << 36);
    for (int i = 7; i >= 0; --i)
        out += static_cast<char>((packed >> (8 * i)) & 0xFF);
    out += std::string(16, '\0'); // no MD5
    for (std::uint32_t n = 0; n < frames; ++n) {
        // Fixed blocking, block size from the header's end, rate from the
        // stream information, mono, 16 bits.
        std::string frame("\xFF\xF8\x70\x08", 4);
        frame += flacFrameNumber(n);
        frame += static_cast<char>((kBlock - 1) >> 8);
        frame += static_cast<char>((kBlock - 1) & 0xFF);
        frame += static_cast<char>(flacCrc8(frame));
        frame += std::string("\x00", 1);      // constant subframe
        frame += static_cast<char>(0x10);     // its value, 0x1000
        frame += static_cast<char>(n & 0xFF); // varied a little
        const std::uint16_t crc = flacCrc16(frame);
        frame += static_cast<char>(crc >> 8);
        frame += static_cast<char>(crc & 0xFF);
        out += frame;
    }
    return out;
}

// `seconds` of mono silence at `rate` as Ogg Vorbis at the lowest quality:
// ten minutes at 8 kHz are a few tens of kilobytes.
inline std::string silentOgg(double seconds, double rate) {
    juce::MemoryBlock block;
    {
        auto* stream = new juce::MemoryOutputStream(block, false);
        std::unique_ptr<juce::AudioFormatWriter> writer(
            juce::OggVorbisAudioFormat().createWriterFor(stream, rate, 1, 16, {}, 0));
        if (writer == nullptr)
            return {};
        const std::vector<float> silence(1 << 16, 0.0f);
        const float* channels[] = {silence.data(), nullptr};
        auto left = static_cast<std::int64_t>(seconds * rate);
        while (left > 0) {
            const auto count = static_cast<int>(std::min<std::int64_t>(left, 1 << 16));
            writer->writeFromFloatArrays(channels, 1, count);
            left -= count;
        }
    }
    return std::string(static_cast<const char*>(block.getData()), block.getSize());
}

} // namespace tk::qel::test::longsound
