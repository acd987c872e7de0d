/*
 * Parses OBJ text in a single pass, line by line, into triangles that own their corner positions.
 * Vertices collect in a temporary list, and each face is resolved against the vertices read up to
 * that point, so the order of lines matters. The bounds are computed at the end from the whole
 * list, including vertices that no face uses. Loading from a file only checks and reads the bytes,
 * then hands them to the text loader. Both loaders empty the model first, so a failed load never
 * leaves the previous mesh behind.
 */
#include "uicore/mesh/ObjModel.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <new>
#include <string>
#include <string_view>

namespace tk::uicore {

namespace {

// Counting '\r' as space lets files with CRLF line ends read like the others; '\n' is missing
// because lines are already split at it.
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// Reads the next white-space-separated token of `line` from `pos`.
std::string_view nextToken(std::string_view line, std::size_t& pos) {
    while (pos < line.size() && isSpace(line[pos]))
        ++pos;
    const std::size_t start = pos;
    while (pos < line.size() && !isSpace(line[pos]))
        ++pos;
    // At the end of the line this view is empty, which ends the caller's loop over face tokens.
    return line.substr(start, pos - start);
}

// Reads one number the way a classic-locale stream does: leading white space
// skipped, an optional sign, as many characters as form a number. False when
// nothing readable, out of range or not finite is there.
bool readFloat(std::string_view line, std::size_t& pos, float& value) {
    while (pos < line.size() && isSpace(line[pos]))
        ++pos;
    const char* first = line.data() + pos;
    const char* last = line.data() + line.size();
    bool negative = false;
    if (first != last && (*first == '+' || *first == '-')) {
        negative = *first == '-';
        ++first;
        // from_chars accepts a minus sign itself, so without this check "--1" would be read as 1.
        if (first != last && (*first == '+' || *first == '-'))
            return false;
    }
    float parsed = 0.0f;
    const auto [end, error] = std::from_chars(first, last, parsed, std::chars_format::general);
    // from_chars also reads "inf" and "nan", which the finite test refuses. On failure neither
    // value nor pos is written, so the caller's zero stays.
    if (error != std::errc() || !std::isfinite(parsed))
        return false;
    value = negative ? -parsed : parsed;
    pos = static_cast<std::size_t>(end - line.data());
    return true;
}

// A face index token: the part before the first '/', an optional '-' and
// digits; 1-based from the start, or negative counted back from the last
// vertex read so far. -1 when the token is invalid or out of range.
long long resolveIndex(std::string_view token, std::size_t vertexCount) {
    const auto slash = token.find('/');
    if (slash != std::string_view::npos)
        token = token.substr(0, slash);
    int index = 0;
    const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), index);
    // Covers a token without digits as well as a number too large for int.
    if (error != std::errc())
        return -1;
    // With 8 vertices, 1 gives 0, 8 gives 7, -1 gives 7 and -8 gives 0, while 0, 9 and -9 are
    // refused.
    const auto n = static_cast<long long>(vertexCount);
    const long long resolved = index > 0 ? index - 1LL : n + index;
    if (index == 0 || resolved < 0 || resolved >= n)
        return -1;
    return resolved;
}

} // namespace

void ObjModel::clear() {
    triangles_.clear();
    minBounds_ = {};
    maxBounds_ = {};
}

bool ObjModel::loadFromString(const juce::String& text) {
    clear();
    try {
        // The views below point into this copy, so it has to live as long as the parsing.
        const std::string utf8 = text.toStdString();
        const std::string_view all(utf8);
        std::vector<Vertex> vertices;
        std::vector<std::size_t> face;
        std::size_t lineStart = 0;
        while (lineStart < all.size()) {
            std::size_t lineEnd = all.find('\n', lineStart);
            // The last line may lack a newline; lineStart then passes the end and the loop stops.
            if (lineEnd == std::string_view::npos)
                lineEnd = all.size();
            const std::string_view line = all.substr(lineStart, lineEnd - lineStart);
            lineStart = lineEnd + 1;

            std::size_t pos = 0;
            const std::string_view keyword = nextToken(line, pos);
            if (keyword == "v") {
                // Starts at zero and is stored even when reading breaks off, so "v 1 x 3" gives
                // (1, 0, 0). Leaving the vertex out would shift the index of every later one.
                Vertex v{};
                for (float& coordinate : v)
                    if (!readFloat(line, pos, coordinate))
                        break;
                vertices.push_back(v);
            } else if (keyword == "f") {
                face.clear();
                bool valid = true;
                for (auto token = nextToken(line, pos); !token.empty();
                     token = nextToken(line, pos)) {
                    const long long index = resolveIndex(token, vertices.size());
                    if (index < 0) {
                        valid = false;
                        break;
                    }
                    face.push_back(static_cast<std::size_t>(index));
                }
                if (!valid)
                    continue;
                // Corners 0, 1, 2, 3 give the triangles (0, 1, 2) and (0, 2, 3); a face with fewer
                // than three corners gives none.
                for (std::size_t j = 2; j < face.size(); ++j)
                    triangles_.push_back(
                        {vertices[face[0]], vertices[face[j - 1]], vertices[face[j]]});
            }
        }
        computeBounds(vertices);
    } catch (const std::bad_alloc&) {
        // Drops triangles gathered before memory ran out, so no partial mesh remains.
        clear();
    }
    return !triangles_.empty();
}

bool ObjModel::loadFromFile(const juce::File& file) {
    clear();
    if (!file.existsAsFile() || file.getSize() > kMaxFileBytes)
        return false;
    juce::MemoryBlock bytes;
    // The size is tested again because the file can grow between the first test and the read.
    if (!file.loadFileAsData(bytes) || bytes.getSize() > static_cast<std::size_t>(kMaxFileBytes))
        return false;
    return loadFromString(bytes.toString());
}

void ObjModel::computeBounds(const std::vector<Vertex>& vertices) {
    minBounds_ = {};
    maxBounds_ = {};
    if (vertices.empty())
        return;
    // Starting from a real vertex matters: starting from zero would stretch the box to the origin
    // for a mesh lying wholly between 5 and 7.
    minBounds_ = maxBounds_ = vertices.front();
    for (const auto& v : vertices)
        for (std::size_t axis = 0; axis < 3; ++axis) {
            minBounds_[axis] = std::min(minBounds_[axis], v[axis]);
            maxBounds_[axis] = std::max(maxBounds_[axis], v[axis]);
        }
}

ObjModel::Vertex ObjModel::getCentre() const noexcept {
    Vertex centre{};
    // The sum is formed in double, since two large floats of the same sign could overflow before
    // the halving.
    for (std::size_t axis = 0; axis < 3; ++axis)
        centre[axis] =
            static_cast<float>((static_cast<double>(minBounds_[axis]) + maxBounds_[axis]) / 2.0);
    return centre;
}

float ObjModel::getMaxExtent() const noexcept {
    double extent = 0.0;
    for (std::size_t axis = 0; axis < 3; ++axis)
        extent = std::max(extent, static_cast<double>(maxBounds_[axis]) - minBounds_[axis]);
    // Finite coordinates far apart could overflow a float difference.
    return static_cast<float>(std::min(extent, double(std::numeric_limits<float>::max())));
}

} // namespace tk::uicore
