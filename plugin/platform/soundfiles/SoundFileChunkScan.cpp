#include "plugin/platform/soundfiles/SoundFileChunkScan.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "core/platform/IAudioDecoder.h"

namespace tk::qel {
namespace {

constexpr int kMaxChunks = 4096;
constexpr std::uint64_t kChunkHeaderBytes = 8;
// The AIFF sound chunk's offset and block size before its samples.
constexpr std::uint64_t kSsndPreambleBytes = 8;
constexpr std::uint64_t kWavFormatBytes = 16;
constexpr std::uint64_t kWavExtensibleBytes = 40;
constexpr std::uint64_t kAiffCommBytes = 18;
constexpr std::uint64_t kAiffcCommBytes = 22;
constexpr unsigned kWavInteger = 1;
constexpr unsigned kWavFloat = 3;
constexpr unsigned kWavExtensible = 0xFFFE;
// The tail shared by the extensible layout's integer and float sub-formats.
constexpr unsigned char kSubFormatTail[12] = {0x00, 0x00, 0x10, 0x00, 0x80, 0x00,
                                              0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

enum class Layout { Riff, Rf64, Aiff, Aifc, Other };

std::uint16_t bigEndian16(const unsigned char* bytes) {
    return static_cast<std::uint16_t>((bytes[0] << 8) | bytes[1]);
}

std::uint32_t bigEndian32(const unsigned char* bytes) {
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

void putLittleEndian(std::vector<char>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

void putBigEndian(std::vector<char>& out, std::uint32_t value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

void putId(std::vector<char>& out, const char* id) {
    out.insert(out.end(), id, id + 4);
}

bool isId(const unsigned char* bytes, const char* id) {
    return std::memcmp(bytes, id, 4) == 0;
}

Layout layoutOf(const unsigned char* header) {
    if (isId(header + 8, "WAVE"))
        return isId(header, "RIFF") ? Layout::Riff
                                    : (isId(header, "RF64") ? Layout::Rf64 : Layout::Other);
    if (!isId(header, "FORM"))
        return Layout::Other;
    if (isId(header + 8, "AIFF"))
        return Layout::Aiff;
    return isId(header + 8, "AIFC") ? Layout::Aifc : Layout::Other;
}

bool readAt(juce::InputStream& in, std::uint64_t position, unsigned char* out, int count) {
    return in.setPosition(static_cast<juce::int64>(position)) && in.read(out, count) == count;
}

bool isIntegerSize(unsigned bits) {
    return bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

// What the format chunk says, once judged.
struct FormatChunk {
    SoundFileFacts facts;
    // WAV: the plain format tag (integer or float); AIFF-C: the sample type.
    std::uint32_t encoding = 0;
    // AIFF: the frame count the common chunk claims and its rate's bytes.
    std::uint32_t claimedFrames = 0;
    unsigned char aiffRate[10] = {};
};

SoundFileRefusal channelRefusal(unsigned channels) {
    if (channels == 0)
        return SoundFileRefusal::Damaged;
    return channels > 2 ? SoundFileRefusal::ChannelCount : SoundFileRefusal::None;
}

// The WAV format chunk: format tag, channels, rate, bytes per second, block
// alignment, bits per sample; the extensible layout adds its size, valid
// bits, channel mask and sub-format, of which only the sub-format matters.
SoundFileRefusal readWavFormat(juce::InputStream& in, std::uint64_t body, std::uint64_t size,
                               FormatChunk& format) {
    unsigned char fmt[kWavExtensibleBytes];
    if (size < kWavFormatBytes || !readAt(in, body, fmt, kWavFormatBytes))
        return SoundFileRefusal::Damaged;
    unsigned tag = littleEndian16(fmt);
    const unsigned channels = littleEndian16(fmt + 2);
    const std::uint32_t rate = littleEndian32(fmt + 4);
    const unsigned bits = littleEndian16(fmt + 14);
    if (tag == kWavExtensible) {
        if (size < kWavExtensibleBytes || !readAt(in, body + kWavFormatBytes, fmt + kWavFormatBytes,
                                                  kWavExtensibleBytes - kWavFormatBytes))
            return SoundFileRefusal::Damaged;
        const unsigned char* subFormat = fmt + 24;
        const unsigned subTag = littleEndian16(subFormat);
        if (littleEndian16(subFormat + 2) != 0 ||
            std::memcmp(subFormat + 4, kSubFormatTail, sizeof kSubFormatTail) != 0)
            return SoundFileRefusal::UnsupportedEncoding;
        tag = subTag;
    }
    if (const auto refusal = channelRefusal(channels); refusal != SoundFileRefusal::None)
        return refusal;
    if (rate == 0)
        return SoundFileRefusal::Damaged;
    const bool usable =
        (tag == kWavInteger && isIntegerSize(bits)) || (tag == kWavFloat && bits == 32);
    if (!usable)
        return SoundFileRefusal::UnsupportedEncoding;
    format.facts = {static_cast<double>(rate), static_cast<int>(channels), static_cast<int>(bits)};
    format.encoding = tag;
    return SoundFileRefusal::None;
}

// The rate of an AIFF common chunk, an 80-bit extended float, read as the
// format library reads it: whole hertz from 2 Hz to below 2^29 Hz, 0 for
// anything else.
std::uint32_t aiffRate(const unsigned char* bytes) {
    const unsigned exponent = bigEndian16(bytes);
    constexpr unsigned kExponentOfTwo = 16384;
    constexpr unsigned kLargestExponent = 16412;
    if (exponent < kExponentOfTwo || exponent > kLargestExponent)
        return 0;
    return bigEndian32(bytes + 2) >> (kLargestExponent + 2 - exponent);
}

// The AIFF common chunk: channels, frames, bits per sample, rate; AIFF-C
// adds its sample type.
SoundFileRefusal readAiffFormat(juce::InputStream& in, std::uint64_t body, std::uint64_t size,
                                bool aifc, FormatChunk& format) {
    unsigned char comm[kAiffcCommBytes];
    if (size < kAiffCommBytes || !readAt(in, body, comm, kAiffCommBytes))
        return SoundFileRefusal::Damaged;
    const unsigned channels = bigEndian16(comm);
    const unsigned bits = bigEndian16(comm + 6);
    if (const auto refusal = channelRefusal(channels); refusal != SoundFileRefusal::None)
        return refusal;
    bool floating = false;
    if (aifc) {
        if (size < kAiffcCommBytes || !readAt(in, body + kAiffCommBytes, comm + kAiffCommBytes, 4))
            return SoundFileRefusal::Damaged;
        const unsigned char* type = comm + kAiffCommBytes;
        floating = isId(type, "fl32") || isId(type, "FL32");
        if (!floating && !isId(type, "NONE") && !isId(type, "twos") && !isId(type, "sowt"))
            return SoundFileRefusal::UnsupportedEncoding;
        format.encoding = bigEndian32(type);
    }
    if (floating ? bits != 32 : !isIntegerSize(bits))
        return SoundFileRefusal::UnsupportedEncoding;
    const std::uint32_t rate = aiffRate(comm + 8);
    if (rate == 0)
        return SoundFileRefusal::Damaged;
    format.facts = {static_cast<double>(rate), static_cast<int>(channels), static_cast<int>(bits)};
    format.claimedFrames = bigEndian32(comm + 2);
    std::memcpy(format.aiffRate, comm + 8, sizeof format.aiffRate);
    return SoundFileRefusal::None;
}

std::vector<char> wavHeader(const FormatChunk& format, std::uint32_t dataBytes) {
    const auto channels = static_cast<std::uint32_t>(format.facts.channels);
    const auto bits = static_cast<std::uint32_t>(format.facts.bitsPerSample);
    const auto rate = static_cast<std::uint32_t>(format.facts.sampleRate);
    const std::uint32_t blockAlign = channels * bits / 8;
    std::vector<char> out;
    putId(out, "RIFF");
    putLittleEndian(out, 4 + 8 + kWavFormatBytes + 8 + dataBytes, 4);
    putId(out, "WAVE");
    putId(out, "fmt ");
    putLittleEndian(out, kWavFormatBytes, 4);
    putLittleEndian(out, format.encoding, 2);
    putLittleEndian(out, channels, 2);
    putLittleEndian(out, rate, 4);
    putLittleEndian(out, rate * blockAlign, 4);
    putLittleEndian(out, blockAlign, 2);
    putLittleEndian(out, bits, 2);
    putId(out, "data");
    putLittleEndian(out, dataBytes, 4);
    return out;
}

std::vector<char> aiffHeader(const FormatChunk& format, bool aifc, std::uint32_t frames,
                             std::uint32_t dataBytes) {
    const auto commBytes = static_cast<std::uint32_t>(aifc ? kAiffcCommBytes : kAiffCommBytes);
    std::vector<char> out;
    putId(out, "FORM");
    putBigEndian(out, 4 + 8 + commBytes + 8 + kSsndPreambleBytes + dataBytes, 4);
    putId(out, aifc ? "AIFC" : "AIFF");
    putId(out, "COMM");
    putBigEndian(out, commBytes, 4);
    putBigEndian(out, static_cast<std::uint32_t>(format.facts.channels), 2);
    putBigEndian(out, frames, 4);
    putBigEndian(out, static_cast<std::uint32_t>(format.facts.bitsPerSample), 2);
    out.insert(out.end(), std::begin(format.aiffRate), std::end(format.aiffRate));
    if (aifc)
        putBigEndian(out, format.encoding, 4);
    putId(out, "SSND");
    putBigEndian(out, static_cast<std::uint32_t>(kSsndPreambleBytes) + dataBytes, 4);
    putBigEndian(out, 0, 4); // offset
    putBigEndian(out, 0, 4); // block size
    return out;
}

SoundChunkScan refused(SoundFileRefusal refusal) {
    return {std::nullopt, refusal};
}

// Whether `size` bytes from `body` run past the file's end, compared so that
// no sum wraps: an RF64 size may be anything up to 2^64 - 1.
bool runsPastEnd(std::uint64_t body, std::uint64_t size, std::uint64_t fileSize) {
    return body > fileSize || size > fileSize - body;
}

// The audio sizes a writer that streams to a pipe puts where it cannot go
// back to fill in the real one: 0xFFFFFFFF, or the largest size under 2 GB
// in whole frames (0x7FFFF000 in WAV; 0x7F000000 and the sound chunk's
// preamble in AIFF, whose common chunk then counts those frames).
constexpr std::uint32_t kStreamedWavBytes = 0x7FFFF000u;
constexpr std::uint32_t kStreamedAiffBytes = 0x7F000000u;

// Whether the audio chunk's size is such a placeholder for "to the end of
// the file", as the tools that write so read it: a placeholder that runs
// past the end (with the frame size of a format chunk already read), or 0
// with bytes after it in a file whose own size is unknown too (0 or
// 0xFFFFFFFF). Any other size that runs past the end is a cut file.
bool isStreamedSize(std::uint64_t body, std::uint64_t size, std::uint64_t fileSize,
                    std::uint32_t containerSize, bool aiff,
                    const std::optional<FormatChunk>& format) {
    if (size == 0)
        return body < fileSize && (containerSize == 0 || containerSize == 0xFFFFFFFFu);
    if (!runsPastEnd(body, size, fileSize))
        return false;
    if (size == 0xFFFFFFFFu)
        return true;
    if (!format)
        return false;
    const auto frame =
        static_cast<std::uint64_t>(format->facts.channels * format->facts.bitsPerSample / 8);
    if (frame == 0)
        return false;
    return aiff ? size == kSsndPreambleBytes + kStreamedAiffBytes / frame * frame
                : size == kStreamedWavBytes / frame * frame;
}

} // namespace

SoundChunkScan scanSoundChunks(juce::InputStream& in) {
    const auto length = in.getTotalLength();
    unsigned char header[12];
    if (length < static_cast<juce::int64>(sizeof header) || !readAt(in, 0, header, sizeof header))
        return refused(SoundFileRefusal::Damaged);
    const auto fileSize = static_cast<std::uint64_t>(length);
    const Layout layout = layoutOf(header);
    if (layout == Layout::Other)
        return refused(SoundFileRefusal::Damaged);
    const bool aiff = layout == Layout::Aiff || layout == Layout::Aifc;
    const std::uint32_t containerSize = aiff ? bigEndian32(header + 4) : littleEndian32(header + 4);

    std::optional<FormatChunk> format;
    std::optional<std::uint64_t> audioBody;
    std::uint64_t audioSize = 0;
    bool streamed = false;
    std::uint64_t rf64DataBytes = 0;
    std::uint64_t position = sizeof header;
    for (int chunk = 0; position + kChunkHeaderBytes <= fileSize; ++chunk) {
        if (chunk == kMaxChunks)
            return refused(SoundFileRefusal::Damaged);
        unsigned char chunkHeader[kChunkHeaderBytes];
        if (!readAt(in, position, chunkHeader, sizeof chunkHeader))
            return refused(SoundFileRefusal::Damaged);
        std::uint64_t size = aiff ? bigEndian32(chunkHeader + 4) : littleEndian32(chunkHeader + 4);
        const std::uint64_t body = position + kChunkHeaderBytes;
        if (layout == Layout::Rf64 && chunk == 0) {
            // The 64-bit sizes: the whole RIFF, then the audio data.
            unsigned char sizes[16];
            if (!isId(chunkHeader, "ds64") || size < 28 || !readAt(in, body, sizes, sizeof sizes))
                return refused(SoundFileRefusal::Damaged);
            rf64DataBytes = littleEndian64(sizes + 8);
        }
        if (isId(chunkHeader, aiff ? "SSND" : "data") && !audioBody) {
            if (layout == Layout::Rf64 && size == 0xFFFFFFFFu) {
                size = rf64DataBytes;
            } else if (isStreamedSize(body, size, fileSize, containerSize, aiff, format)) {
                streamed = true;
                size = fileSize - body;
            }
            // Audio that runs past the file's end is a cut file (a write that
            // never finished): refused, so that a damaged dry file is made
            // again from its sample rather than played short.
            if (runsPastEnd(body, size, fileSize))
                return refused(SoundFileRefusal::Damaged);
            audioBody = body;
            audioSize = size;
            if (format)
                break;
        } else if (isId(chunkHeader, aiff ? "COMM" : "fmt ")) {
            if (format || runsPastEnd(body, size, fileSize))
                return refused(SoundFileRefusal::Damaged);
            FormatChunk read;
            const auto refusal = aiff ? readAiffFormat(in, body, size, layout == Layout::Aifc, read)
                                      : readWavFormat(in, body, size, read);
            if (refusal != SoundFileRefusal::None)
                return refused(refusal);
            format = read;
            if (audioBody)
                break;
        }
        if (runsPastEnd(body, size, fileSize))
            break; // nothing can follow a chunk that runs past the end
        position = body + size + (size & 1);
    }
    if (!format || !audioBody)
        return refused(SoundFileRefusal::Damaged);

    UncompressedSound sound;
    sound.aiff = aiff;
    sound.facts = format->facts;
    sound.bytesPerFrame = format->facts.channels * format->facts.bitsPerSample / 8;
    std::uint64_t start = *audioBody;
    std::uint64_t available = audioSize;
    if (aiff) {
        unsigned char preamble[4];
        if (audioSize < kSsndPreambleBytes || !readAt(in, *audioBody, preamble, sizeof preamble))
            return refused(SoundFileRefusal::Damaged);
        const std::uint64_t offset = bigEndian32(preamble);
        const std::uint64_t skipped = kSsndPreambleBytes + offset;
        available = skipped <= audioSize ? audioSize - skipped : 0;
        start += skipped;
    }
    auto frames = available / static_cast<std::uint64_t>(sound.bytesPerFrame);
    // A streamed file's frame count is a placeholder as well.
    if (aiff && !streamed)
        frames = std::min<std::uint64_t>(frames, format->claimedFrames);
    if (!core::isReadableSoundRate(sound.facts.sampleRate))
        return refused(SoundFileRefusal::SampleRate);
    if (frames == 0)
        return refused(SoundFileRefusal::Empty);
    if (frames > static_cast<std::uint64_t>(core::maxSoundFramesAt(sound.facts.sampleRate)))
        return refused(SoundFileRefusal::TooLong);
    sound.audioStart = static_cast<std::int64_t>(start);
    sound.frames = static_cast<std::int64_t>(frames);
    const auto dataBytes =
        static_cast<std::uint32_t>(frames * static_cast<std::uint64_t>(sound.bytesPerFrame));
    sound.header = aiff ? aiffHeader(*format, layout == Layout::Aifc,
                                     static_cast<std::uint32_t>(frames), dataBytes)
                        : wavHeader(*format, dataBytes);
    return {std::move(sound), SoundFileRefusal::None};
}

} // namespace tk::qel
