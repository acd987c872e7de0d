#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tk::tools {

// The SADIE II KU100 (subject D1) 44.1 kHz, 16-bit set as published: one
// stereo WAV file of 256 frames per measurement (channel 0 = left ear), named
// azi_<A>_ele_<E>.wav with a comma as the decimal separator
// (azi_103,3_ele_45,0.wav). Azimuth counts counter-clockwise seen from above
// (90 = the listener's left).
constexpr std::size_t kMeasuredFrames = 256;
constexpr std::size_t kMeasuredChannels = 2;
constexpr double kMeasuredRate = 44100.0;

// One published file: its direction exactly as its name gives it, in tenths
// of a degree (azi_103,3_ele_-17,5.wav: 1033 and -175), its name, and its
// samples as published.
struct HrirPackEntry {
    std::int16_t azimuthTenths = 0;
    std::int16_t elevationTenths = 0;
    std::string name;
    // Channel-major: the left ear's 256 samples, then the right ear's.
    std::array<std::int16_t, kMeasuredChannels * kMeasuredFrames> samples{};

    const std::int16_t* left() const { return samples.data(); }
    const std::int16_t* right() const { return samples.data() + kMeasuredFrames; }
};

// Every file of the published folder. The files share one WAV header (the
// packer refuses a folder where they do not), so the header and an entry's
// samples give the file back byte for byte.
struct HrirPack {
    std::vector<unsigned char> wavHeader;
    std::vector<HrirPackEntry> entries; // by azimuth, then elevation
};

// A whole file's bytes; throws std::runtime_error naming it when it cannot be read.
std::vector<unsigned char> readBinaryFile(const std::filesystem::path& file);

// The published name of a direction given in tenths of a degree:
// (1033, -175) -> "azi_103,3_ele_-17,5.wav".
std::string hrirFileName(int azimuthTenths, int elevationTenths);

// The published file an entry came from, byte for byte.
std::vector<unsigned char> hrirFileBytes(const HrirPack& pack, const HrirPackEntry& entry);

// The pack file: the 8 bytes "QELHRIR" and version 1, the body's size and
// its compressed size (u32 each), then the body as one zlib stream
// (RFC 1950, whose Adler-32 catches a damaged file). All integers are
// little-endian. The body:
//   u32 entry count N; u16 frames (256), u16 channels (2), u32 rate (44100),
//   u16 bits (16); u16 WAV header size H and the H header bytes;
//   N times: i16 azimuth tenths, i16 elevation tenths, u8 name length L and
//   the L name bytes;
//   the N x 512 samples in entry order (each entry channel-major), as all
//   their high bytes followed by all their low bytes: deflate then finds the
//   long runs of near-silent samples (4.7 MB in place of 6.3 MB).
// Writes through a temporary file of its own beside `file` (see OutputFile),
// refusing a `file` that is not a regular file; throws std::runtime_error.
void writeHrirPack(const HrirPack& pack, const std::filesystem::path& file);

// Reads and checks a pack (format, sizes, names agreeing with directions, no
// direction twice); throws std::runtime_error with a readable message.
HrirPack readHrirPack(const std::filesystem::path& file);

} // namespace tk::tools
