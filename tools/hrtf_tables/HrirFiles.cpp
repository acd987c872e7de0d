/*
 * Finds measured impulse responses by the direction in their file names and decodes a response's
 * samples to floats. listDirections turns a folder into a sorted list of directions with their
 * paths, going by names without opening the files. readResponse takes one such path, loads the
 * whole file and walks its WAV chunks. The two share no state, so responses can be read in any
 * order. Both throw std::runtime_error on input that breaks the expected layout, so a caller gets
 * a complete result or none.
 */
#include "HrirFiles.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <stdexcept>
#include <utility>

namespace tk::tools {
namespace {

// "103,3" or "-17,5" or "0,0" -> the number; nothing when the text is not one.
std::optional<float> parseDecimalComma(std::string text) {
    // from_chars expects a point whatever the locale is, so "103,3" becomes "103.3" in this
    // by-value copy.
    std::replace(text.begin(), text.end(), ',', '.');
    double value = 0.0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(first, last, value);
    // from_chars stops at the first character it can't use and still reports success, so "45x" is
    // refused because end falls short of last.
    if (error != std::errc() || end != last || text.empty())
        return std::nullopt;
    return static_cast<float>(value);
}

// In "azi_103,3_ele_45,0.wav" the middle part is found at 9, so the azimuth text is the 5
// characters from 4 and the elevation text the 4 characters from 14.
std::optional<std::pair<float, float>> parseName(const std::string& name) {
    const std::string prefix = "azi_";
    const std::string middle = "_ele_";
    const std::string suffix = ".wav";
    // The fixed parts take 4 + 5 + 4 = 13 characters, so a name needs at least 14. Testing the
    // length first also keeps the suffix position from wrapping below zero.
    if (name.size() <= prefix.size() + middle.size() + suffix.size() ||
        name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
        return std::nullopt;
    const auto mid = name.find(middle, prefix.size());
    if (mid == std::string::npos)
        return std::nullopt;
    const auto azimuth = parseDecimalComma(name.substr(prefix.size(), mid - prefix.size()));
    const auto elevationStart = mid + middle.size();
    const auto elevation = parseDecimalComma(
        name.substr(elevationStart, name.size() - suffix.size() - elevationStart));
    // 360 is refused because it would be a second name for azimuth 0, while both poles are
    // allowed.
    if (!azimuth || !elevation || *azimuth < 0.0f || *azimuth >= 360.0f || *elevation < -90.0f ||
        *elevation > 90.0f)
        return std::nullopt;
    return std::make_pair(*azimuth, *elevation);
}

std::uint32_t readU32(const unsigned char* p) {
    // Little-endian, as RIFF stores its numbers: 44 AC 00 00 in hex gives 44100. The casts come
    // before the shifts because a byte would otherwise promote to signed int, where a shift by 24
    // can reach the sign bit.
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::uint16_t readU16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

} // namespace

std::vector<MeasuredDirection> listDirections(const std::filesystem::path& folder) {
    if (!std::filesystem::is_directory(folder))
        throw std::runtime_error("HRIR folder not found: " + folder.string());

    std::vector<MeasuredDirection> directions;
    // Holds the parsed values, not the names, so "45" and "45,0" count as the same elevation.
    std::set<std::pair<float, float>> seen;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() != ".wav")
            continue;
        const auto parsed = parseName(name);
        if (!parsed)
            throw std::runtime_error("Unexpected file name in the HRIR folder: " + name);
        const auto [azimuth, elevation] = *parsed;
        // Each pole is one direction; the set's files at other azimuths there
        // repeat it with small differences.
        if ((elevation == 90.0f || elevation == -90.0f) && azimuth != 0.0f)
            continue;
        if (!seen.insert({azimuth, elevation}).second)
            throw std::runtime_error("Direction listed twice in the HRIR folder: " + name);
        directions.push_back({azimuth, elevation, entry.path()});
    }
    // Counted after the extra pole files are dropped, so each pole adds one at most. An incomplete
    // folder stops here.
    if (directions.size() != directionCount)
        throw std::runtime_error("Expected " + std::to_string(directionCount) +
                                 " directions in the HRIR folder, found " +
                                 std::to_string(directions.size()) + " in " + folder.string());
    // Directory iteration has no specified order; sorting makes the result independent of the file
    // system. Duplicates are already refused, so no two elements tie.
    std::sort(directions.begin(), directions.end(), [](const auto& a, const auto& b) {
        return a.azimuth != b.azimuth ? a.azimuth < b.azimuth : a.elevation < b.elevation;
    });
    return directions;
}

MeasuredResponse readResponse(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // A file that can't be opened yields no bytes and is reported below as having no RIFF/WAVE
    // header.
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                           std::istreambuf_iterator<char>());
    auto fail = [&](const std::string& why) {
        return std::runtime_error("Not a 44.1 kHz 16-bit stereo WAV of 256 frames (" + why +
                                  "): " + file.string());
    };
    if (bytes.size() < 12 || std::string(bytes.begin(), bytes.begin() + 4) != "RIFF" ||
        std::string(bytes.begin() + 8, bytes.begin() + 12) != "WAVE")
        throw fail("no RIFF/WAVE header");

    bool haveFormat = false;
    const unsigned char* data = nullptr;
    std::size_t dataBytes = 0;
    std::size_t pos = 12;
    while (pos + 8 <= bytes.size()) {
        const std::string id(bytes.begin() + static_cast<std::ptrdiff_t>(pos),
                             bytes.begin() + static_cast<std::ptrdiff_t>(pos + 4));
        const std::size_t size = readU32(&bytes[pos + 4]);
        const std::size_t body = pos + 8;
        // The loop condition guarantees body <= bytes.size(), so this subtraction can't wrap,
        // whereas body + size might where size_t has 32 bits.
        if (size > bytes.size() - body)
            throw fail("truncated chunk " + id);
        if (id == "fmt ") {
            if (size < 16)
                throw fail("short format chunk");
            const auto format = readU16(&bytes[body]);
            const auto channels = readU16(&bytes[body + 2]);
            const auto rate = readU32(&bytes[body + 4]);
            const auto bits = readU16(&bytes[body + 14]);
            if (format != 1 || channels != 2 || rate != 44100 || bits != 16)
                throw fail("format " + std::to_string(format) + ", " + std::to_string(channels) +
                           " channels, " + std::to_string(rate) + " Hz, " + std::to_string(bits) +
                           " bits");
            haveFormat = true;
        } else if (id == "data") {
            // Points into bytes, which is const and outlives the decoding below. The format chunk
            // may come before or after this one, as both are checked after the loop.
            data = &bytes[body];
            dataBytes = size;
        }
        // RIFF pads odd-sized chunks to an even length without counting the pad byte in the size:
        // a 5-byte chunk is followed by 1 byte to skip.
        pos = body + size + (size & 1);
    }
    if (!haveFormat || data == nullptr)
        throw fail("missing format or data chunk");
    if (dataBytes != measuredFrames * 4)
        throw fail(std::to_string(dataBytes / 4) + " frames");

    MeasuredResponse response;
    for (std::size_t i = 0; i < measuredFrames; ++i) {
        // Left and right samples alternate, 4 bytes a frame. The cast to int16_t restores the
        // sign: 8000 hex becomes -32768 and so -1.0, while 7FFF hex gives 32767/32768, just under
        // 1.
        response.left[i] =
            static_cast<float>(static_cast<std::int16_t>(readU16(data + 4 * i))) / 32768.0f;
        response.right[i] =
            static_cast<float>(static_cast<std::int16_t>(readU16(data + 4 * i + 2))) / 32768.0f;
    }
    return response;
}

} // namespace tk::tools
