/*
 * Packs a folder of measured WAV files into one HrirPack, after proving that the folder matches a
 * checksum list. packPublishedFolder reads the list, loads and hashes the files it names, and
 * refuses WAV files the list lacks. It then takes each direction from the file name, locates the
 * samples and copies them out channel by channel. The WAV header is stored once for the whole
 * pack, which works because a file whose header differs is refused. Any failure throws
 * std::runtime_error, so no partial pack is returned.
 */
#include "tools/hrtf_tables/HrirFolder.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "tools/hrtf_tables/Sha256.h"

namespace tk::tools {
namespace {

// File name -> expected SHA-256, in the list's order.
std::vector<std::pair<std::string, std::string>>
readChecksums(const std::filesystem::path& checksums) {
    std::ifstream in(checksums);
    if (!in)
        throw std::runtime_error("HRIR checksum list not found: " + checksums.string());
    // sha256sum writes two spaces before a name read as text, " *" before one
    // read as binary.
    static const std::regex line("([0-9a-f]{64}) [ *]([^/\\\\]+)");
    // A vector keeps the list's order and any repeated names, so the caller can report a name
    // listed twice.
    std::vector<std::pair<std::string, std::string>> listed;
    std::string text;
    for (int number = 1; std::getline(in, text); ++number) {
        // getline removes only the line feed, so a list with Windows line ends would otherwise
        // carry a carriage return into the file name.
        if (!text.empty() && text.back() == '\r')
            text.pop_back();
        if (text.empty())
            continue;
        std::smatch match;
        // The whole line must match: 64 lowercase hex digits, the separator, then a name without
        // slashes or backslashes. Blank lines were skipped above but still count in the reported
        // line number.
        if (!std::regex_match(text, match, line))
            throw std::runtime_error("Unreadable line " + std::to_string(number) + " in " +
                                     checksums.string() + ": " + text);
        listed.emplace_back(match[2], match[1]);
    }
    // Without this, an empty list and a folder without WAV files would pass the later checks and
    // give an empty pack.
    if (listed.empty())
        throw std::runtime_error("HRIR checksum list names no file: " + checksums.string());
    return listed;
}

// "azi_103,3_ele_-17,5.wav" -> (1033, -175); nothing unless the name has
// exactly that form and the direction lies on the sphere.
std::optional<std::pair<int, int>> parseName(const std::string& name) {
    static const std::regex form("azi_([0-9]{1,3}),([0-9])_ele_(-?)([0-9]{1,2}),([0-9])\\.wav");
    std::smatch m;
    if (!std::regex_match(name, m, form))
        return std::nullopt;
    // Tenths of a degree held as integers keep directions exact to compare and sort: "103,3" gives
    // 103 * 10 + 3 = 1033.
    const int azimuth = std::stoi(m[1]) * 10 + std::stoi(m[2]);
    // The sign is applied after the tenths are added, so "-17,5" gives -(170 + 5) = -175 and not
    // -165.
    const int elevation = (std::stoi(m[4]) * 10 + std::stoi(m[5])) * (m[3].length() ? -1 : 1);
    if (azimuth >= 3600 || elevation < -900 || elevation > 900)
        return std::nullopt;
    // The formatted name must be the name itself (no "-0,0", no leading zeros).
    if (hrirFileName(azimuth, elevation) != name)
        return std::nullopt;
    return std::make_pair(azimuth, elevation);
}

std::uint32_t readU32(const unsigned char* p) {
    // Each byte is widened to unsigned before its shift, so a top byte of 80 hex or more doesn't
    // shift into the sign of an int.
    return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
           std::uint32_t{p[3]} << 24;
}

std::uint16_t readU16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

// The offset of the samples in a 44.1 kHz 16-bit stereo WAV of 256 frames
// whose data chunk ends the file; throws otherwise.
std::size_t findSamples(const std::vector<unsigned char>& bytes, const std::string& file) {
    auto fail = [&](const std::string& why) {
        return std::runtime_error("Not a 44.1 kHz 16-bit stereo WAV of 256 frames (" + why +
                                  "): " + file);
    };
    // The length test comes first because both comparisons read fixed positions in the first 12
    // bytes.
    if (bytes.size() < 12 || !std::equal(bytes.begin(), bytes.begin() + 4, "RIFF") ||
        !std::equal(bytes.begin() + 8, bytes.begin() + 12, "WAVE"))
        throw fail("no RIFF/WAVE header");
    bool haveFormat = false;
    std::size_t pos = 12;
    while (pos + 8 <= bytes.size()) {
        const std::string id(bytes.begin() + static_cast<std::ptrdiff_t>(pos),
                             bytes.begin() + static_cast<std::ptrdiff_t>(pos + 4));
        const std::size_t size = readU32(&bytes[pos + 4]);
        const std::size_t body = pos + 8;
        // body is at most bytes.size() here, so the subtraction can't wrap, and a declared size is
        // checked before the chunk's contents are read.
        if (size > bytes.size() - body)
            throw fail("truncated chunk " + id);
        if (id == "fmt ") {
            if (size < 16)
                throw fail("short format chunk");
            const auto format = readU16(&bytes[body]);
            const auto channels = readU16(&bytes[body + 2]);
            const auto rate = readU32(&bytes[body + 4]);
            const auto bits = readU16(&bytes[body + 14]);
            if (format != 1 || channels != kMeasuredChannels || rate != kMeasuredRate || bits != 16)
                throw fail("format " + std::to_string(format) + ", " + std::to_string(channels) +
                           " channels, " + std::to_string(rate) + " Hz, " + std::to_string(bits) +
                           " bits");
            haveFormat = true;
        } else if (id == "data") {
            // Returning at the data chunk means that a format chunk placed after it would never be
            // checked, so the format has to come first.
            if (!haveFormat)
                throw fail("data before format");
            // 256 frames of two 16-bit channels make 1024 bytes.
            if (size != kMeasuredFrames * kMeasuredChannels * 2)
                throw fail(std::to_string(size / 4) + " frames");
            // With the samples ending the file, the bytes before them are all that the pack must
            // store besides the samples.
            if (body + size != bytes.size())
                throw fail("data is not the last chunk");
            return body;
        }
        // Chunks start at even offsets, so an odd size is followed by one pad byte that the size
        // doesn't count.
        pos = body + size + (size & 1);
    }
    throw fail("missing format or data chunk");
}

} // namespace

HrirPack packPublishedFolder(const std::filesystem::path& folder,
                             const std::filesystem::path& checksums) {
    if (!std::filesystem::is_directory(folder))
        throw std::runtime_error("HRIR folder not found: " + folder.string());
    const auto listed = readChecksums(checksums);
    const std::string listName = checksums.filename().string();

    // Every listed file is checked before any is used.
    std::map<std::string, std::vector<unsigned char>> files;
    // All the files stay in memory until the pack is built, so the bytes that were hashed are the
    // same ones that get unpacked, with no second read from disk.
    for (const auto& [name, expected] : listed) {
        const std::filesystem::path file = folder / name;
        if (!std::filesystem::is_regular_file(file))
            throw std::runtime_error("HRIR file missing: " + file.string() + " (listed in " +
                                     listName + ")");
        std::vector<unsigned char> bytes = readBinaryFile(file);
        if (sha256Hex(bytes) != expected)
            throw std::runtime_error("HRIR file does not match its checksum in " + listName + ": " +
                                     file.string());
        // The map refuses a second entry with the same name. A repeated name reaches this point
        // only if its checksum matched again.
        if (!files.emplace(name, std::move(bytes)).second)
            throw std::runtime_error("HRIR file listed twice in " + listName + ": " + name);
    }
    // The reverse check: the loop above finds listed files that are absent, this one finds WAV
    // files that are present but not listed. Files with other extensions may stay in the folder.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() == ".wav" && files.count(name) == 0)
            throw std::runtime_error("HRIR folder holds " + name + ", which " + listName +
                                     " does not list");
    }

    HrirPack pack;
    for (const auto& [name, bytes] : files) {
        const auto direction = parseName(name);
        if (!direction)
            throw std::runtime_error("Unexpected HRIR file name: " + name);
        const std::size_t samples = findSamples(bytes, (folder / name).string());
        // The first file in name order supplies the header, and later ones must match it byte for
        // byte. The four-iterator form of std::equal also compares lengths, so a header of another
        // size is refused without reading past either range.
        if (pack.entries.empty())
            pack.wavHeader.assign(bytes.begin(),
                                  bytes.begin() + static_cast<std::ptrdiff_t>(samples));
        else if (!std::equal(pack.wavHeader.begin(), pack.wavHeader.end(), bytes.begin(),
                             bytes.begin() + static_cast<std::ptrdiff_t>(samples)))
            throw std::runtime_error("HRIR file has another WAV header than the others: " +
                                     (folder / name).string());
        // The reference holds until the next emplace_back, which may move the entries, so it is
        // used within this pass only.
        HrirPackEntry& entry = pack.entries.emplace_back();
        entry.azimuthTenths = static_cast<std::int16_t>(direction->first);
        entry.elevationTenths = static_cast<std::int16_t>(direction->second);
        entry.name = name;
        // Turns interleaved samples into one block per channel. With 256 frames and two channels,
        // frame 3 of channel 1 is read 2 * (2 * 3 + 1) = 14 bytes into the data and stored at
        // index 256 + 3 = 259.
        for (std::size_t frame = 0; frame < kMeasuredFrames; ++frame)
            for (std::size_t channel = 0; channel < kMeasuredChannels; ++channel)
                entry.samples[channel * kMeasuredFrames + frame] = static_cast<std::int16_t>(
                    readU16(&bytes[samples + 2 * (kMeasuredChannels * frame + channel)]));
    }
    // The map ordered the files as text, which puts "azi_103,3" before "azi_20,0"; this orders
    // them by number, azimuth first. No two entries share a direction, so the order is fully
    // determined.
    std::sort(pack.entries.begin(), pack.entries.end(), [](const auto& a, const auto& b) {
        return std::pair(a.azimuthTenths, a.elevationTenths) <
               std::pair(b.azimuthTenths, b.elevationTenths);
    });
    return pack;
}

} // namespace tk::tools
