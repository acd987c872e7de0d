#include "core/scene/Geometry.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tk::qel::core {
namespace {

constexpr float kPi = 3.1415927f;
constexpr std::size_t kLatitudeBands = 8;
constexpr std::size_t kLongitudeSteps = 12;
constexpr std::size_t kDiscSegments = 24;

// The colour of a run of vertices as the four floats each vertex carries,
// converted once per run.
struct VertexColour {
    float red;
    float green;
    float blue;
    float alpha;
};

VertexColour toVertexColour(Color colour) {
    return {floatRed(colour), floatGreen(colour), floatBlue(colour), floatAlpha(colour)};
}

// Grows the list by `count` vertices and returns where the first of them
// goes: one size change per primitive instead of a growth check per float
// (the builders reserve the whole layer first).
float* extendBy(std::vector<float>& vertices, std::size_t count) {
    const std::size_t start = vertices.size();
    vertices.resize(start + count * kFloatsPerVertex);
    return vertices.data() + start;
}

// Writes one vertex at `out` and advances it.
void writeVertex(float*& out, float x, float y, float z, const VertexColour& colour) {
    out[0] = x;
    out[1] = y;
    out[2] = z;
    out[3] = colour.red;
    out[4] = colour.green;
    out[5] = colour.blue;
    out[6] = colour.alpha;
    out += kFloatsPerVertex;
}

// The sines and cosines of the sphere's latitudes φ(i) = i·π/8 − π/2
// (i = 0..8) and longitudes λ(j) = j·2π/12 (j = 0..12), in single precision:
// computed once, and every vertex uses exactly the values it would compute
// itself.
struct SphereAngles {
    std::array<float, kLatitudeBands + 1> cosLatitude;
    std::array<float, kLatitudeBands + 1> sinLatitude;
    std::array<float, kLongitudeSteps + 1> cosLongitude;
    std::array<float, kLongitudeSteps + 1> sinLongitude;
};

const SphereAngles& sphereAngles() {
    static const SphereAngles angles = [] {
        SphereAngles a{};
        for (std::size_t i = 0; i <= kLatitudeBands; ++i) {
            const float phi =
                static_cast<float>(i) * kPi / static_cast<float>(kLatitudeBands) - kPi / 2.0f;
            a.cosLatitude[i] = std::cos(phi);
            a.sinLatitude[i] = std::sin(phi);
        }
        for (std::size_t j = 0; j <= kLongitudeSteps; ++j) {
            const float lambda =
                static_cast<float>(j) * 2.0f * kPi / static_cast<float>(kLongitudeSteps);
            a.cosLongitude[j] = std::cos(lambda);
            a.sinLongitude[j] = std::sin(lambda);
        }
        return a;
    }();
    return angles;
}

// Rim angles k·2π/24 of the disc (k = 0..24).
struct DiscAngles {
    std::array<float, kDiscSegments + 1> cosAngle;
    std::array<float, kDiscSegments + 1> sinAngle;
};

const DiscAngles& discAngles() {
    static const DiscAngles angles = [] {
        DiscAngles a{};
        for (std::size_t k = 0; k <= kDiscSegments; ++k) {
            const float angle =
                static_cast<float>(k) * 2.0f * kPi / static_cast<float>(kDiscSegments);
            a.cosAngle[k] = std::cos(angle);
            a.sinAngle[k] = std::sin(angle);
        }
        return a;
    }();
    return angles;
}

} // namespace

float sceneHalfSide(float metres) {
    return std::clamp(metres, 1.0f, 30.0f) * 0.5f;
}

std::size_t vertexCount(const Geometry& geometry) {
    return geometry.vertices.size() / kFloatsPerVertex;
}

void appendVertex(std::vector<float>& vertices, const TrajectoryPoint& point, Color colour) {
    float* out = extendBy(vertices, 1);
    writeVertex(out, point.x, point.y, point.z, toVertexColour(colour));
}

void appendLine(std::vector<float>& vertices, const std::vector<TrajectoryPoint>& points,
                Color colour) {
    if (points.size() < 2)
        return;
    const VertexColour c = toVertexColour(colour);
    float* out = extendBy(vertices, 2 * (points.size() - 1));
    for (std::size_t i = 1; i < points.size(); ++i) {
        const TrajectoryPoint& a = points[i - 1];
        const TrajectoryPoint& b = points[i];
        writeVertex(out, a.x, a.y, a.z, c);
        writeVertex(out, b.x, b.y, b.z, c);
    }
}

void appendSphere(std::vector<float>& vertices, const TrajectoryPoint& centre, float radius,
                  Color colour) {
    const VertexColour c = toVertexColour(colour);
    const SphereAngles& a = sphereAngles();
    // The point at latitude i and longitude j, once per grid point:
    // (c.x + r·cos φ·sin λ, c.y + r·sin φ, c.z + r·cos φ·cos λ).
    std::array<std::array<TrajectoryPoint, kLongitudeSteps + 1>, kLatitudeBands + 1> grid;
    for (std::size_t i = 0; i <= kLatitudeBands; ++i) {
        const float rCos = radius * a.cosLatitude[i];
        const float y = centre.y + radius * a.sinLatitude[i];
        for (std::size_t j = 0; j <= kLongitudeSteps; ++j)
            grid[i][j] = {centre.x + rCos * a.sinLongitude[j], y,
                          centre.z + rCos * a.cosLongitude[j]};
    }
    float* out = extendBy(vertices, kSphereVertexCount);
    const auto write = [&](const TrajectoryPoint& p) { writeVertex(out, p.x, p.y, p.z, c); };
    for (std::size_t i = 0; i < kLatitudeBands; ++i) {
        for (std::size_t j = 1; j <= kLongitudeSteps; ++j) {
            // p00 = (φ0, λ0), p10 = (φ1, λ0), p11 = (φ1, λ1), p01 = (φ0, λ1).
            const TrajectoryPoint& p00 = grid[i][j - 1];
            const TrajectoryPoint& p10 = grid[i + 1][j - 1];
            const TrajectoryPoint& p11 = grid[i + 1][j];
            const TrajectoryPoint& p01 = grid[i][j];
            write(p00);
            write(p10);
            write(p11);
            write(p00);
            write(p11);
            write(p01);
        }
    }
}

void appendHorizontalDisc(std::vector<float>& vertices, const TrajectoryPoint& centre, float radius,
                          Color colour) {
    const VertexColour c = toVertexColour(colour);
    const DiscAngles& a = discAngles();
    float* out = extendBy(vertices, kDiscVertexCount);
    const auto writeRim = [&](std::size_t k) {
        writeVertex(out, centre.x + radius * a.sinAngle[k], centre.y,
                    centre.z + radius * a.cosAngle[k], c);
    };
    for (std::size_t k = 1; k <= kDiscSegments; ++k) {
        writeVertex(out, centre.x, centre.y, centre.z, c);
        writeRim(k - 1);
        writeRim(k);
    }
}

} // namespace tk::qel::core
