#include "core/Geometry.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tk::qel::core {
namespace {

constexpr float pi = 3.1415927f;
constexpr std::size_t latitudeBands = 8;
constexpr std::size_t longitudeSteps = 12;
constexpr std::size_t discSegments = 24;

// The colour of a run of vertices as the four floats each vertex carries,
// converted once per run.
struct VertexColour {
    float red;
    float green;
    float blue;
    float alpha;
};

VertexColour toVertexColour(Color colour)
{
    return {floatRed(colour), floatGreen(colour), floatBlue(colour), floatAlpha(colour)};
}

void pushVertex(std::vector<float>& vertices, float x, float y, float z, const VertexColour& colour)
{
    vertices.insert(vertices.end(), {x, y, z, colour.red, colour.green, colour.blue, colour.alpha});
}

// The sines and cosines of the sphere's latitudes φ(i) = i·π/8 − π/2
// (i = 0..8) and longitudes λ(j) = j·2π/12 (j = 0..12), in single precision:
// computed once, and every vertex uses exactly the values it would compute
// itself.
struct SphereAngles {
    std::array<float, latitudeBands + 1> cosLatitude;
    std::array<float, latitudeBands + 1> sinLatitude;
    std::array<float, longitudeSteps + 1> cosLongitude;
    std::array<float, longitudeSteps + 1> sinLongitude;
};

const SphereAngles& sphereAngles()
{
    static const SphereAngles angles = [] {
        SphereAngles a{};
        for (std::size_t i = 0; i <= latitudeBands; ++i) {
            const float phi = static_cast<float>(i) * pi / static_cast<float>(latitudeBands) - pi / 2.0f;
            a.cosLatitude[i] = std::cos(phi);
            a.sinLatitude[i] = std::sin(phi);
        }
        for (std::size_t j = 0; j <= longitudeSteps; ++j) {
            const float lambda = static_cast<float>(j) * 2.0f * pi / static_cast<float>(longitudeSteps);
            a.cosLongitude[j] = std::cos(lambda);
            a.sinLongitude[j] = std::sin(lambda);
        }
        return a;
    }();
    return angles;
}

// Rim angles k·2π/24 of the disc (k = 0..24).
struct DiscAngles {
    std::array<float, discSegments + 1> cosAngle;
    std::array<float, discSegments + 1> sinAngle;
};

const DiscAngles& discAngles()
{
    static const DiscAngles angles = [] {
        DiscAngles a{};
        for (std::size_t k = 0; k <= discSegments; ++k) {
            const float angle = static_cast<float>(k) * 2.0f * pi / static_cast<float>(discSegments);
            a.cosAngle[k] = std::cos(angle);
            a.sinAngle[k] = std::sin(angle);
        }
        return a;
    }();
    return angles;
}

} // namespace

float sceneHalfSide(float metres)
{
    return std::clamp(metres, 1.0f, 30.0f) * 0.5f;
}

std::size_t vertexCount(const Geometry& geometry)
{
    return geometry.vertices.size() / floatsPerVertex;
}

void appendVertex(std::vector<float>& vertices, const TrajectoryPoint& point, Color colour)
{
    pushVertex(vertices, point.x, point.y, point.z, toVertexColour(colour));
}

void appendLine(std::vector<float>& vertices, const std::vector<TrajectoryPoint>& points, Color colour)
{
    const VertexColour c = toVertexColour(colour);
    for (std::size_t i = 1; i < points.size(); ++i) {
        const TrajectoryPoint& a = points[i - 1];
        const TrajectoryPoint& b = points[i];
        pushVertex(vertices, a.x, a.y, a.z, c);
        pushVertex(vertices, b.x, b.y, b.z, c);
    }
}

void appendSphere(std::vector<float>& vertices, const TrajectoryPoint& centre, float radius, Color colour)
{
    const VertexColour c = toVertexColour(colour);
    const SphereAngles& a = sphereAngles();
    // The point at latitude index i and longitude index j:
    // (c.x + r·cos φ·sin λ, c.y + r·sin φ, c.z + r·cos φ·cos λ).
    const auto push = [&](std::size_t i, std::size_t j) {
        const float rCos = radius * a.cosLatitude[i];
        pushVertex(vertices, centre.x + rCos * a.sinLongitude[j], centre.y + radius * a.sinLatitude[i],
            centre.z + rCos * a.cosLongitude[j], c);
    };
    for (std::size_t i = 0; i < latitudeBands; ++i) {
        for (std::size_t j = 1; j <= longitudeSteps; ++j) {
            // p00 = (φ0, λ0), p10 = (φ1, λ0), p11 = (φ1, λ1), p01 = (φ0, λ1).
            push(i, j - 1);
            push(i + 1, j - 1);
            push(i + 1, j);
            push(i, j - 1);
            push(i + 1, j);
            push(i, j);
        }
    }
}

void appendHorizontalDisc(std::vector<float>& vertices, const TrajectoryPoint& centre, float radius, Color colour)
{
    const VertexColour c = toVertexColour(colour);
    const DiscAngles& a = discAngles();
    const auto pushRim = [&](std::size_t k) {
        pushVertex(vertices, centre.x + radius * a.sinAngle[k], centre.y, centre.z + radius * a.cosAngle[k], c);
    };
    for (std::size_t k = 1; k <= discSegments; ++k) {
        pushVertex(vertices, centre.x, centre.y, centre.z, c);
        pushRim(k - 1);
        pushRim(k);
    }
}

} // namespace tk::qel::core
