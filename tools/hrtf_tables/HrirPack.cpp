/*
 * Turns a pack in memory into one compressed file and back, and rebuilds the WAV bytes an entry
 * came from. writeHrirPack lays out the plain body with ByteWriter, deflates it and puts the magic
 * and two sizes in front. readHrirPack undoes these steps with ByteReader, taking the same fields
 * in the same order, so a change to one side needs its mirror image on the other. Both sides treat
 * the samples as a block of their own after all the names, and a failed check throws
 * std::runtime_error.
 */
#include "tools/hrtf_tables/HrirPack.h"

#include "tools/tool_arguments/OutputFile.h"

#include <zlib.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <limits>
#include <set>
#include <stdexcept>
#include <utility>

namespace tk::tools {
namespace {

// The last byte is the format version, so a pack of another version fails the same comparison as a
// file that is no pack at all.
constexpr std::array<unsigned char, 8> kMagic = {'Q', 'E', 'L', 'H', 'R', 'I', 'R', 1};
constexpr std::size_t kPreambleBytes = kMagic.size() + 8;
constexpr std::size_t kSamplesPerEntry = kMeasuredChannels * kMeasuredFrames;

// Appends integers lowest byte first, whatever the byte order of the machine. Bits beyond a
// field's width are dropped silently, so writeHrirPack checks the header, name and entry counts
// before it writes them.
class ByteWriter {
public:
    void u8(unsigned value) { bytes_.push_back(static_cast<unsigned char>(value)); }
    void u16(unsigned value) {
        u8(value & 0xff);
        u8(value >> 8 & 0xff);
    }
    void u32(std::uint32_t value) {
        u16(value & 0xffff);
        u16(value >> 16);
    }
    void text(const std::string& s) { bytes_.insert(bytes_.end(), s.begin(), s.end()); }
    void raw(const std::vector<unsigned char>& b) {
        bytes_.insert(bytes_.end(), b.begin(), b.end());
    }
    std::vector<unsigned char>& bytes() { return bytes_; }

private:
    std::vector<unsigned char> bytes_;
};

// Walks a byte vector from front to back. It keeps a reference, not a copy, so the vector must
// outlive the reader and must not be resized while pointers from take() are in use.
class ByteReader {
public:
    ByteReader(const std::vector<unsigned char>& bytes, std::string what)
        : bytes_(bytes)
        , what_(std::move(what)) {}

    const unsigned char* take(std::size_t count) {
        // Since at_ never passes the end, the subtraction cannot wrap, whereas at_ + count could
        // overflow for a huge count.
        if (count > bytes_.size() - at_)
            throw std::runtime_error("HRIR pack is truncated: " + what_);
        const unsigned char* p = bytes_.data() + at_;
        at_ += count;
        return p;
    }
    unsigned u8() { return *take(1); }
    unsigned u16() {
        const unsigned char* p = take(2);
        return p[0] | unsigned{p[1]} << 8;
    }
    std::uint32_t u32() {
        // The low half is read in a statement of its own because C++ leaves the order of the two
        // operands of | open, and each u16() moves the position.
        const std::uint32_t low = u16();
        return low | std::uint32_t{u16()} << 16;
    }
    std::size_t left() const { return bytes_.size() - at_; }

private:
    const std::vector<unsigned char>& bytes_;
    std::string what_;
    std::size_t at_ = 0;
};

// The sign is written separately because the division loses it for small values: -5 gives
// magnitude 5, then "-", "0" and "5", so "-0,5".
std::string decimalComma(int tenths) {
    const int magnitude = tenths < 0 ? -tenths : tenths;
    return (tenths < 0 ? "-" : "") + std::to_string(magnitude / 10) + "," +
           std::to_string(magnitude % 10);
}

} // namespace

std::vector<unsigned char> readBinaryFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
    // Checked after the read, so that both a file that did not open and an error on the way are
    // caught. An empty file is no error here and gives an empty vector.
    if (!in.is_open() || in.bad())
        throw std::runtime_error("Cannot read " + file.string());
    return bytes;
}

std::string hrirFileName(int azimuthTenths, int elevationTenths) {
    return "azi_" + decimalComma(azimuthTenths) + "_ele_" + decimalComma(elevationTenths) + ".wav";
}

std::vector<unsigned char> hrirFileBytes(const HrirPack& pack, const HrirPackEntry& entry) {
    std::vector<unsigned char> bytes = pack.wavHeader;
    // WAV data alternates left and right within each frame while an entry holds one whole ear
    // after the other. Frame 3 of the right ear is therefore samples[1 * 256 + 3], index 259.
    for (std::size_t frame = 0; frame < kMeasuredFrames; ++frame) {
        for (std::size_t channel = 0; channel < kMeasuredChannels; ++channel) {
            const auto sample =
                static_cast<std::uint16_t>(entry.samples[channel * kMeasuredFrames + frame]);
            bytes.push_back(static_cast<unsigned char>(sample & 0xff));
            bytes.push_back(static_cast<unsigned char>(sample >> 8));
        }
    }
    return bytes;
}

void writeHrirPack(const HrirPack& pack, const std::filesystem::path& file) {
    // The entry count is stored in 32 bits and the header size in 16. An empty pack is refused
    // here because readHrirPack rejects a count of 0.
    if (pack.entries.empty() || pack.entries.size() > std::numeric_limits<std::uint32_t>::max() ||
        pack.wavHeader.size() > 0xffff)
        throw std::runtime_error("Nothing sensible to pack into " + file.string());
    ByteWriter body;
    body.u32(static_cast<std::uint32_t>(pack.entries.size()));
    body.u16(kMeasuredFrames);
    body.u16(kMeasuredChannels);
    body.u32(static_cast<std::uint32_t>(kMeasuredRate));
    body.u16(16);
    body.u16(static_cast<unsigned>(pack.wavHeader.size()));
    body.raw(pack.wavHeader);
    for (const HrirPackEntry& entry : pack.entries) {
        if (entry.name.size() > 0xff)
            throw std::runtime_error("HRIR file name too long to pack: " + entry.name);
        // Negative angles are stored as two's complement: -175 becomes 0xFF51, written as 51 FF.
        body.u16(static_cast<std::uint16_t>(entry.azimuthTenths));
        body.u16(static_cast<std::uint16_t>(entry.elevationTenths));
        body.u8(static_cast<unsigned>(entry.name.size()));
        body.text(entry.name);
    }
    // The outer loop makes two passes over every sample, first for the high bytes and then for the
    // low ones. A sample of -2 is 0xFFFE, so it leaves FF in the first half and FE in the second.
    for (const unsigned shift : {8u, 0u})
        for (const HrirPackEntry& entry : pack.entries)
            for (const std::int16_t sample : entry.samples)
                body.u8(static_cast<std::uint16_t>(sample) >> shift & 0xff);

    const std::vector<unsigned char>& plain = body.bytes();
    // compressBound gives the worst case, so the buffer is large enough even for data that does
    // not shrink. compress2 takes the capacity in compressedSize and puts the real length there,
    // to which the buffer is then cut.
    uLongf compressedSize = compressBound(static_cast<uLong>(plain.size()));
    std::vector<unsigned char> compressed(compressedSize);
    if (compress2(compressed.data(), &compressedSize, plain.data(),
                  static_cast<uLong>(plain.size()), Z_BEST_COMPRESSION) != Z_OK)
        throw std::runtime_error("zlib could not compress the HRIR pack");
    compressed.resize(compressedSize);

    ByteWriter out;
    out.raw({kMagic.begin(), kMagic.end()});
    out.u32(static_cast<std::uint32_t>(plain.size()));
    out.u32(static_cast<std::uint32_t>(compressed.size()));
    out.raw(compressed);

    if (const std::string problem =
            writeOutputFile(file.string(), out.bytes().data(), out.bytes().size());
        !problem.empty())
        throw std::runtime_error("Could not write " + file.string() + ": " + problem);
}

HrirPack readHrirPack(const std::filesystem::path& file) {
    const std::vector<unsigned char> bytes = readBinaryFile(file);
    const std::string where = file.string();
    // The size comes first, as std::equal would otherwise read past the end of a short file.
    if (bytes.size() < kPreambleBytes || !std::equal(kMagic.begin(), kMagic.end(), bytes.begin()))
        throw std::runtime_error("Not an HRIR pack (or another version of the format): " + where);
    ByteReader preamble(bytes, where);
    preamble.take(kMagic.size());
    const std::uint32_t plainSize = preamble.u32();
    const std::uint32_t compressedSize = preamble.u32();
    // An exact match refuses a file with bytes after the stream as well as one cut short.
    if (compressedSize != preamble.left())
        throw std::runtime_error("HRIR pack has the wrong size: " + where);

    std::vector<unsigned char> plain(plainSize);
    // Capacity on the way in, bytes produced on the way out. A stream that ends early still
    // returns Z_OK, so the length is compared too.
    uLongf inflated = plainSize;
    if (uncompress(plain.data(), &inflated, bytes.data() + kPreambleBytes, compressedSize) !=
            Z_OK ||
        inflated != plainSize)
        throw std::runtime_error("HRIR pack is damaged (it does not decompress): " + where);

    ByteReader body(plain, where);
    const std::uint32_t count = body.u32();
    const unsigned frames = body.u16();
    const unsigned channels = body.u16();
    const std::uint32_t rate = body.u32();
    const unsigned bits = body.u16();
    // The sample arrays have their size fixed at compile time, so no other format could be held.
    if (frames != kMeasuredFrames || channels != kMeasuredChannels || rate != kMeasuredRate ||
        bits != 16)
        throw std::runtime_error("HRIR pack holds another format than 256 frames, 2 channels, "
                                 "44100 Hz, 16 bits: " +
                                 where);
    HrirPack pack;
    const unsigned headerSize = body.u16();
    const unsigned char* header = body.take(headerSize);
    pack.wavHeader.assign(header, header + headerSize);

    // Each entry takes at least 5 bytes of directions and names and 1024 of
    // samples: a count beyond that is damage, not a reason to allocate.
    if (count == 0 || count > body.left() / (5 + 2 * kSamplesPerEntry))
        throw std::runtime_error("HRIR pack has an impossible entry count: " + where);
    pack.entries.resize(count);
    // Directions met so far. insert() reports false for a pair already there, which is how a
    // repeated direction is found.
    std::set<std::pair<int, int>> seen;
    for (HrirPackEntry& entry : pack.entries) {
        entry.azimuthTenths = static_cast<std::int16_t>(body.u16());
        entry.elevationTenths = static_cast<std::int16_t>(body.u16());
        const unsigned length = body.u8();
        const unsigned char* name = body.take(length);
        entry.name.assign(name, name + length);
        // The name must be the one its direction spells, so the two can never disagree after
        // loading.
        if (entry.name != hrirFileName(entry.azimuthTenths, entry.elevationTenths))
            throw std::runtime_error("HRIR pack names " + entry.name +
                                     " at another direction: " + where);
        if (!seen.insert({entry.azimuthTenths, entry.elevationTenths}).second)
            throw std::runtime_error("HRIR pack holds " + entry.name + " twice: " + where);
    }
    const std::size_t samples = std::size_t{count} * kSamplesPerEntry;
    // With exactly two bytes per sample left, both take() calls below succeed and nothing trails
    // the samples.
    if (body.left() != 2 * samples)
        throw std::runtime_error("HRIR pack has the wrong amount of samples: " + where);
    const unsigned char* high = body.take(samples);
    const unsigned char* low = body.take(samples);
    for (HrirPackEntry& entry : pack.entries) {
        for (std::int16_t& sample : entry.samples) {
            // Both pointers advance together through their halves, in the order the writer used:
            // FF and FE join to 0xFFFE, which is -2 again.
            sample = static_cast<std::int16_t>(static_cast<std::uint16_t>(*high++ << 8 | *low++));
        }
    }
    return pack;
}

} // namespace tk::tools
