/*
 * Builds a complete WAV file in memory: a 44-byte header whose sizes are computed beforehand, then
 * the samples interleaved frame by frame. Numbers go through put16 and put32, which emit the low
 * byte first whatever the machine's own byte order.
 */
#include "WavWriting.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace tk::qel::tools {

namespace {

void put16(std::string& out, std::uint16_t value) {
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>(value >> 8));
}

void put32(std::string& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

} // namespace

std::string wav16Bytes(int sampleRate, const std::vector<std::vector<float>>& channels) {
    if (channels.empty() || sampleRate <= 0)
        return {};
    const auto numChannels = static_cast<std::uint32_t>(channels.size());
    // The first channel sets the length; the others are indexed up to it without a check.
    const auto frames = static_cast<std::uint32_t>(channels.front().size());
    const std::uint32_t dataBytes = frames * numChannels * 2;
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // The bytes after this field: 44 less the 8 written once it is in place.
    put32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    put32(out, 16);
    put16(out, 1); // PCM
    put16(out, static_cast<std::uint16_t>(numChannels));
    put32(out, static_cast<std::uint32_t>(sampleRate));
    put32(out, static_cast<std::uint32_t>(sampleRate) * numChannels * 2);
    put16(out, static_cast<std::uint16_t>(numChannels * 2));
    put16(out, 16);
    out += "data";
    put32(out, dataBytes);
    for (std::uint32_t frame = 0; frame < frames; ++frame)
        for (const auto& channel : channels) {
            const float clipped = std::clamp(channel[frame], -1.0f, 1.0f);
            // Scaling by 32767 keeps +1.0 within 16 bits; -1.0 becomes -32767.
            const auto step = static_cast<std::int16_t>(std::lround(clipped * 32767.0f));
            put16(out, static_cast<std::uint16_t>(step));
        }
    return out;
}

} // namespace tk::qel::tools
