/*
 * Draws the room as line segments centred on the listener. Each build reads the room sides through
 * references, halves them with sceneHalfSide and derives the interior grid positions from the
 * halves. Those positions then drive the grid lines on floor, ceiling and walls, and the box edges
 * follow in their own colour. The reserve sum has to match the segments appended afterwards, or
 * the list grows again while it is filled.
 */
#include "core/scene/GridGeometryBuilder.h"

#include <vector>

namespace tk::qel::core {
namespace {

// The whole metres k with -half < k < half. Half sides never exceed 15.
std::vector<float> interiorGridPositions(float half) {
    // Both comparisons are strict: a half side of 2 gives -1, 0, 1, while 2.5 gives -2 to 2. The
    // smallest half side, 0.5, leaves only 0.
    std::vector<float> positions;
    // The range is tied to the 30 m limit in sceneHalfSide; a larger limit there would lose the
    // outer lines unless this loop grows too.
    for (int k = -15; k <= 15; ++k) {
        const float position = static_cast<float>(k);
        if (-half < position && position < half)
            positions.push_back(position);
    }
    return positions;
}

void appendSegment(std::vector<float>& vertices, const TrajectoryPoint& a, const TrajectoryPoint& b,
                   Color colour) {
    appendVertex(vertices, a, colour);
    appendVertex(vertices, b, colour);
}

} // namespace

// The edge colour is mixed once here, whereas the sizes stay references and are read in build().
GridGeometryBuilder::GridGeometryBuilder(const float& widthMetres, const float& heightMetres,
                                         const float& depthMetres, Color lineColor,
                                         Color edgeColorA, Color edgeColorB)
    : roomWidth_(widthMetres)
    , roomHeight_(heightMetres)
    , roomDepth_(depthMetres)
    , gridColor_(lineColor)
    , edgeColor_(interpolated(edgeColorA, edgeColorB, 0.5f)) {}

Geometry GridGeometryBuilder::build() const {
    const float hw = sceneHalfSide(roomWidth_);
    const float hh = sceneHalfSide(roomHeight_);
    const float hd = sceneHalfSide(roomDepth_);
    const std::vector<float> xs = interiorGridPositions(hw);
    const std::vector<float> ys = interiorGridPositions(hh);
    const std::vector<float> zs = interiorGridPositions(hd);

    // A room 4 wide, 3 high and 5 deep has 3 x, 3 y and 5 z positions: 4 × 11 + 12 = 56 segments,
    // or 112 vertices and 784 floats.
    Geometry geometry;
    geometry.primitive = GeometryPrimitive::lines;
    // Four segments per grid position, then the twelve edges.
    geometry.vertices.reserve((4 * (xs.size() + ys.size() + zs.size()) + 12) * 2 *
                              kFloatsPerVertex);
    auto& v = geometry.vertices;

    // Floor and ceiling.
    for (float x : xs) {
        // A fixed x gives a line running front to back, once on the floor and once on the ceiling.
        appendSegment(v, {x, -hh, -hd}, {x, -hh, hd}, gridColor_);
        appendSegment(v, {x, hh, -hd}, {x, hh, hd}, gridColor_);
    }
    for (float z : zs) {
        appendSegment(v, {-hw, -hh, z}, {hw, -hh, z}, gridColor_);
        appendSegment(v, {-hw, hh, z}, {hw, hh, z}, gridColor_);
    }
    // Front and back walls, then left and right walls.
    for (float x : xs) {
        // The same x positions continue up the walls, so these lines meet the floor and ceiling
        // lines at the edges.
        appendSegment(v, {x, -hh, -hd}, {x, hh, -hd}, gridColor_);
        appendSegment(v, {x, -hh, hd}, {x, hh, hd}, gridColor_);
    }
    for (float z : zs) {
        appendSegment(v, {-hw, -hh, z}, {-hw, hh, z}, gridColor_);
        appendSegment(v, {hw, -hh, z}, {hw, hh, z}, gridColor_);
    }
    // Horizontal lines around all four walls.
    for (float y : ys) {
        // Each height takes four segments, one per wall, which form a closed ring.
        appendSegment(v, {-hw, y, -hd}, {hw, y, -hd}, gridColor_);
        appendSegment(v, {-hw, y, hd}, {hw, y, hd}, gridColor_);
        appendSegment(v, {-hw, y, -hd}, {-hw, y, hd}, gridColor_);
        appendSegment(v, {hw, y, -hd}, {hw, y, hd}, gridColor_);
    }

    // The box: floor rectangle, ceiling rectangle, four verticals.
    for (float y : {-hh, hh}) {
        // Four edges for each of the two heights make eight; the verticals below bring the total
        // to twelve.
        appendSegment(v, {-hw, y, -hd}, {hw, y, -hd}, edgeColor_);
        appendSegment(v, {-hw, y, hd}, {hw, y, hd}, edgeColor_);
        appendSegment(v, {-hw, y, -hd}, {-hw, y, hd}, edgeColor_);
        appendSegment(v, {hw, y, -hd}, {hw, y, hd}, edgeColor_);
    }
    appendSegment(v, {-hw, -hh, -hd}, {-hw, hh, -hd}, edgeColor_);
    appendSegment(v, {-hw, -hh, hd}, {-hw, hh, hd}, edgeColor_);
    appendSegment(v, {hw, -hh, -hd}, {hw, hh, -hd}, edgeColor_);
    appendSegment(v, {hw, -hh, hd}, {hw, hh, hd}, edgeColor_);
    return geometry;
}

} // namespace tk::qel::core
