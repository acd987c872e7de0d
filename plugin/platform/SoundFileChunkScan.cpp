/*
 * Walks the chunk headers of a WAV or AIFF stream and decides whether the audio format library may
 * be given it. The first 12 bytes choose the layout; the chunks after them are judged by
 * identifier and declared size, and a Walk carries what has been seen so far from chunk to chunk.
 * Byte helpers read the numbers in the file's own order, and the judge functions compare declared
 * counts with the room in the chunk. Files of another layout pass unjudged. The walk moves the
 * stream, so a caller must rewind it before reading.
 */
#include "plugin/platform/SoundFileChunkScan.h"

#include <cstdint>
#include <cstring>

#include "plugin/platform/RegularFileStream.h"

namespace tk::qel {
namespace {

// A file of exactly 4096 chunks passes; one more chunk header is refused, which bounds the walk
// over a file of tiny chunks.
constexpr int kMaxChunks = 4096;
constexpr std::uint64_t kChunkHeaderBytes = 8;
// AIFF comments and markers vary in length, so the smallest possible entry gives the highest count
// a chunk could hold.
constexpr std::uint64_t kSmallestAiffEntryBytes = 8;
constexpr std::uint64_t kWavCueEntryBytes = 24;
constexpr std::uint64_t kWavSampleLoopBytes = 24;
constexpr std::uint64_t kWavSmplHeaderBytes = 36;
// WAV speaker positions from front left (bit 0) to top back right (bit 17):
// the ones the library maps onto its channel types.
constexpr std::uint32_t kRepresentableChannelMask = (1u << 18) - 1;

enum class Layout { Riff, Rf64, Aiff, Other };

std::uint16_t bigEndian16(const unsigned char* bytes) {
    return static_cast<std::uint16_t>((bytes[0] << 8) | bytes[1]);
}

std::uint32_t bigEndian32(const unsigned char* bytes) {
    // Each byte is widened before its shift, since a byte of 0x80 or more shifted by 24 would not
    // fit a signed int.
    return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
           (std::uint32_t{bytes[2]} << 8) | std::uint32_t{bytes[3]};
}

std::uint16_t littleEndian16(const unsigned char* bytes) {
    return static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8));
}

std::uint32_t littleEndian32(const unsigned char* bytes) {
    return (std::uint32_t{bytes[3]} << 24) | (std::uint32_t{bytes[2]} << 16) |
           (std::uint32_t{bytes[1]} << 8) | std::uint32_t{bytes[0]};
}

std::uint64_t littleEndian64(const unsigned char* bytes) {
    return std::uint64_t{littleEndian32(bytes)} | (std::uint64_t{littleEndian32(bytes + 4)} << 32);
}

bool isId(const unsigned char* bytes, const char* id) {
    return std::memcmp(bytes, id, 4) == 0;
}

Layout layoutOf(const unsigned char* header) {
    if (isId(header, "RIFF") && isId(header + 8, "WAVE"))
        return Layout::Riff;
    if (isId(header, "RF64") && isId(header + 8, "WAVE"))
        return Layout::Rf64;
    if (isId(header, "FORM") && (isId(header + 8, "AIFF") || isId(header + 8, "AIFC")))
        return Layout::Aiff;
    return Layout::Other;
}

bool readAt(juce::InputStream& in, std::uint64_t position, unsigned char* out, int count) {
    return in.setPosition(static_cast<juce::int64>(position)) && in.read(out, count) == count;
}

bool isSampleSize(unsigned bits) {
    return bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

// A declared entry count the chunk can hold, at most kMaxMetadataEntries.
bool entriesFit(std::uint64_t entries, std::uint64_t entryBytes, std::uint64_t roomForEntries) {
    // A cue chunk of 52 bytes leaves 48 after its count: two entries of 24 fit, three need 72 and
    // are refused.
    return entries <= static_cast<std::uint64_t>(kMaxMetadataEntries) &&
           entries * entryBytes <= roomForEntries;
}

// The WAV format chunk: format tag, channels, rate, bytes per second, block
// alignment, bits per sample; the extensible layout adds its size, valid
// bits, channel mask and sub-format.
bool isUsableWavFormat(juce::InputStream& in, std::uint64_t body, std::uint64_t size) {
    unsigned char fmt[24];
    if (size < 16 || !readAt(in, body, fmt, 16))
        return false;
    const unsigned format = littleEndian16(fmt);
    const unsigned channels = littleEndian16(fmt + 2);
    const std::uint32_t rate = littleEndian32(fmt + 4);
    const unsigned bits = littleEndian16(fmt + 14);
    if ((format != 1 && format != 3 && format != 0xFFFE) || channels < 1 || channels > 2 ||
        rate == 0 || !isSampleSize(bits))
        return false;
    if (format != 0xFFFE)
        return true;
    // The next 8 bytes land behind the first 16, so offsets into fmt equal offsets in the chunk
    // and the mask sits at 20.
    if (size < 40 || !readAt(in, body + 16, fmt + 16, 8))
        return false;
    // A mask of 3 (front left and right) passes, as does 0; bit 18 or higher is refused.
    return (littleEndian32(fmt + 20) & ~kRepresentableChannelMask) == 0;
}

// The AIFF common chunk: channels, frames, bits per sample, rate.
bool isUsableAiffFormat(juce::InputStream& in, std::uint64_t body, std::uint64_t size) {
    unsigned char comm[8];
    if (size < 18 || !readAt(in, body, comm, sizeof comm))
        return false;
    const unsigned channels = bigEndian16(comm);
    return channels >= 1 && channels <= 2 && isSampleSize(bigEndian16(comm + 6));
}

// What one chunk of a walked file holds, as far as the walk judges it.
struct Walk {
    Layout layout;
    std::uint64_t rf64DataBytes = 0;
    bool format = false;
    bool audio = false;
};

enum class Verdict { Next, Refuse };

Verdict judgeWavChunk(juce::InputStream& in, Walk& walk, const unsigned char* id,
                      std::uint64_t body, std::uint64_t size) {
    unsigned char count[4];
    if (isId(id, "fmt ")) {
        if (walk.format || walk.audio || !isUsableWavFormat(in, body, size))
            return Verdict::Refuse;
        walk.format = true;
    } else if (isId(id, "cue ")) {
        if (size < 4 || !readAt(in, body, count, 4) ||
            !entriesFit(littleEndian32(count), kWavCueEntryBytes, size - 4))
            return Verdict::Refuse;
    } else if (isId(id, "smpl")) {
        // A chunk too short for its fixed header passes unread. Otherwise the loop count at byte
        // 28 must fit behind the 36 header bytes: 84 bytes have room for two loops.
        if (size >= kWavSmplHeaderBytes &&
            (!readAt(in, body + 28, count, 4) ||
             !entriesFit(littleEndian32(count), kWavSampleLoopBytes, size - kWavSmplHeaderBytes)))
            return Verdict::Refuse;
    } else if (isId(id, "LIST")) {
        if (size > static_cast<std::uint64_t>(kMaxListChunkBytes))
            return Verdict::Refuse;
    }
    return Verdict::Next;
}

Verdict judgeAiffChunk(juce::InputStream& in, Walk& walk, const unsigned char* id,
                       std::uint64_t body, std::uint64_t size) {
    if (isId(id, "COMM")) {
        if (walk.format || walk.audio || !isUsableAiffFormat(in, body, size))
            return Verdict::Refuse;
        walk.format = true;
    } else if (isId(id, "COMT") || isId(id, "MARK")) {
        // A 16-bit entry count, then the entries.
        unsigned char count[2];
        if (size < 2 || !readAt(in, body, count, 2) ||
            !entriesFit(bigEndian16(count), kSmallestAiffEntryBytes, size - 2))
            return Verdict::Refuse;
    }
    return Verdict::Next;
}

} // namespace

bool hasPlausibleChunks(juce::InputStream& in) {
    const auto length = in.getTotalLength();
    if (length < 0)
        return false;
    const auto fileSize = static_cast<std::uint64_t>(length);
    unsigned char header[12];
    if (fileSize < sizeof header || !readAt(in, 0, header, sizeof header))
        return true; // too short for a chunked file: the library decides
    Walk walk{layoutOf(header)};
    if (walk.layout == Layout::Other)
        return true;

    std::uint64_t position = sizeof header;
    // Fewer than 8 bytes at the end hold no header and are ignored. Each pass moves on by at least
    // 8 bytes, so the loop ends.
    for (int chunk = 0; position + kChunkHeaderBytes <= fileSize; ++chunk) {
        if (chunk == kMaxChunks)
            return false;
        unsigned char chunkHeader[8];
        if (!readAt(in, position, chunkHeader, sizeof chunkHeader))
            return false;
        const bool aiff = walk.layout == Layout::Aiff;
        std::uint64_t size = aiff ? bigEndian32(chunkHeader + 4) : littleEndian32(chunkHeader + 4);
        const std::uint64_t body = position + kChunkHeaderBytes;
        // An RF64 file must open with ds64, since the size of the audio chunk may depend on it.
        if (walk.layout == Layout::Rf64 && chunk == 0) {
            // The 64-bit sizes: the whole file, then the audio data.
            unsigned char sizes[16];
            if (!isId(chunkHeader, "ds64") || size < 28 || !readAt(in, body, sizes, 16))
                return false;
            walk.rf64DataBytes = littleEndian64(sizes + 8);
        }
        const bool audio = isId(chunkHeader, aiff ? "SSND" : "data");
        if (audio) {
            if (!walk.format || walk.audio)
                return false;
            walk.audio = true;
            // The 32-bit field full of ones defers to the 64-bit size; another value is used as it
            // stands.
            if (walk.layout == Layout::Rf64 && size == 0xFFFFFFFFu)
                size = walk.rf64DataBytes;
        }
        // The first test keeps the sum from wrapping: a 64-bit size near 2^64 added to body could
        // come out small and seem to fit.
        if (size > fileSize || body + size > fileSize)
            return audio; // audio data may run short; nothing after it counts
        const Verdict verdict = aiff ? judgeAiffChunk(in, walk, chunkHeader, body, size)
                                     : judgeWavChunk(in, walk, chunkHeader, body, size);
        if (verdict == Verdict::Refuse)
            return false;
        // Chunks are padded to an even length: a body at 20 with 5 bytes puts the next header at
        // 26.
        position = body + size + (size & 1);
    }
    // A file that ended without a format or audio chunk also gets here, so true does not promise
    // sound.
    return true;
}

bool hasPlausibleChunks(const juce::File& file) {
    RegularFileStream in(file);
    return in.openedOk() && hasPlausibleChunks(in);
}

} // namespace tk::qel
