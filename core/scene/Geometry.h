#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/curves/TrajectoryPoint.h"
#include "core/model/app/Color.h"

namespace tk::qel::core {

enum class GeometryPrimitive : std::int32_t {
    lines = 0,     // every two vertices form one segment
    triangles = 1, // every three vertices form one triangle
};

// Floats per vertex of a Geometry: x, y, z, red, green, blue, alpha.
inline constexpr std::size_t kFloatsPerVertex = 7;

// A vertex list as the scene's shaders take it: position in metres (origin
// at the listener, y up, negative z in front), then the colour as fractions
// 0..1, interleaved, uploaded unchanged.
struct Geometry {
    std::vector<float> vertices;
    GeometryPrimitive primitive = GeometryPrimitive::lines;
};

// Number of floats / 7.
std::size_t vertexCount(const Geometry& geometry);

// Appends one vertex: the point, then the colour's red, green, blue and
// alpha as byte / 255.
void appendVertex(std::vector<float>& vertices, const TrajectoryPoint& point, Color colour);

// A polyline as segments: (p0, p1), (p1, p2), ...: 2(n - 1) vertices for n
// points, none for fewer than two.
void appendLine(std::vector<float>& vertices, const std::vector<TrajectoryPoint>& points,
                Color colour);

// A UV sphere of 8 latitude bands × 12 longitude steps as triangles: 576
// vertices.
void appendSphere(std::vector<float>& vertices, const TrajectoryPoint& centre, float radius,
                  Color colour);

// A disc in the horizontal plane through the centre, as a fan of 24
// triangles: 72 vertices.
void appendHorizontalDisc(std::vector<float>& vertices, const TrajectoryPoint& centre, float radius,
                          Color colour);

// Half a room side as the scene draws the room: the side in metres limited
// to 1..30, halved.
float sceneHalfSide(float metres);

// Vertices appended by appendSphere and by appendHorizontalDisc, for
// reserving.
inline constexpr std::size_t kSphereVertexCount = 576;
inline constexpr std::size_t kDiscVertexCount = 72;

} // namespace tk::qel::core
