#include "WavWriting.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace tk::qel::tools {

namespace {

void put16(std::ofstream& out, std::uint16_t value) {
    const char bytes[2] = {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
    out.write(bytes, 2);
}

void put32(std::ofstream& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
        out.put(static_cast<char>((value >> shift) & 0xFF));
}

} // namespace

bool writeWav16(const std::string& path, int sampleRate,
                const std::vector<std::vector<float>>& channels) {
    if (channels.empty() || sampleRate <= 0)
        return false;
    const auto numChannels = static_cast<std::uint32_t>(channels.size());
    const auto frames = static_cast<std::uint32_t>(channels.front().size());
    const std::uint32_t dataBytes = frames * numChannels * 2;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out)
        return false;
    out.write("RIFF", 4);
    put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1); // PCM
    put16(out, static_cast<std::uint16_t>(numChannels));
    put32(out, static_cast<std::uint32_t>(sampleRate));
    put32(out, static_cast<std::uint32_t>(sampleRate) * numChannels * 2);
    put16(out, static_cast<std::uint16_t>(numChannels * 2));
    put16(out, 16);
    out.write("data", 4);
    put32(out, dataBytes);
    for (std::uint32_t frame = 0; frame < frames; ++frame)
        for (const auto& channel : channels) {
            const float clipped = std::clamp(channel[frame], -1.0f, 1.0f);
            const auto step = static_cast<std::int16_t>(std::lround(clipped * 32767.0f));
            put16(out, static_cast<std::uint16_t>(step));
        }
    return static_cast<bool>(out);
}

} // namespace tk::qel::tools
