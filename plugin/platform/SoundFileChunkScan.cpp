#include "plugin/platform/SoundFileChunkScan.h"

#include <cstdint>
#include <cstring>

namespace tk::qel {
namespace {

constexpr int kMaxChunks = 4096;
constexpr std::uint64_t kChunkHeaderBytes = 8;
constexpr std::uint64_t kSmallestAiffEntryBytes = 8;

enum class Layout { Riff, Rifx, Aiff, Other };

std::uint32_t bigEndian32(const unsigned char* bytes) {
    return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
           (std::uint32_t{bytes[2]} << 8) | std::uint32_t{bytes[3]};
}

std::uint32_t littleEndian32(const unsigned char* bytes) {
    return (std::uint32_t{bytes[3]} << 24) | (std::uint32_t{bytes[2]} << 16) |
           (std::uint32_t{bytes[1]} << 8) | std::uint32_t{bytes[0]};
}

bool isId(const unsigned char* bytes, const char* id) {
    return std::memcmp(bytes, id, 4) == 0;
}

Layout layoutOf(const unsigned char* header) {
    if (isId(header, "RIFF") && isId(header + 8, "WAVE"))
        return Layout::Riff;
    if (isId(header, "RIFX") && isId(header + 8, "WAVE"))
        return Layout::Rifx;
    if (isId(header, "FORM") && (isId(header + 8, "AIFF") || isId(header + 8, "AIFC")))
        return Layout::Aiff;
    return Layout::Other;
}

bool readAt(juce::FileInputStream& in, std::uint64_t position, unsigned char* out, int count) {
    return in.setPosition(static_cast<juce::int64>(position)) && in.read(out, count) == count;
}

// The AIFF comment and marker chunks hold a 16-bit entry count, then the
// entries, each at least kSmallestAiffEntryBytes long.
bool entriesFit(juce::FileInputStream& in, std::uint64_t body, std::uint64_t size) {
    unsigned char count[2];
    if (size < 2 || !readAt(in, body, count, 2))
        return false;
    const std::uint64_t entries = (std::uint64_t{count[0]} << 8) | count[1];
    return entries * kSmallestAiffEntryBytes <= size - 2;
}

} // namespace

bool hasPlausibleChunks(const juce::File& file) {
    juce::FileInputStream in(file);
    if (!in.openedOk())
        return false;
    const auto fileSize = static_cast<std::uint64_t>(in.getTotalLength());
    unsigned char header[12];
    if (fileSize < sizeof header || in.read(header, sizeof header) != sizeof header)
        return true; // too short for a chunked file: the library decides
    const Layout layout = layoutOf(header);
    if (layout == Layout::Other)
        return true;

    std::uint64_t position = sizeof header;
    for (int chunk = 0; position + kChunkHeaderBytes <= fileSize; ++chunk) {
        if (chunk == kMaxChunks)
            return false;
        unsigned char chunkHeader[8];
        if (!readAt(in, position, chunkHeader, sizeof chunkHeader))
            return false;
        const std::uint64_t size =
            layout == Layout::Riff ? littleEndian32(chunkHeader + 4) : bigEndian32(chunkHeader + 4);
        const std::uint64_t body = position + kChunkHeaderBytes;
        const bool audio = isId(chunkHeader, "data") || isId(chunkHeader, "SSND");
        if (body + size > fileSize)
            return audio; // audio data may run short; nothing after it counts
        if (layout == Layout::Aiff && (isId(chunkHeader, "COMT") || isId(chunkHeader, "MARK")) &&
            !entriesFit(in, body, size))
            return false;
        position = body + size + (size & 1);
    }
    return true;
}

} // namespace tk::qel
