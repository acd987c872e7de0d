#include "core/curves/Curves.h"

#include <algorithm>
#include <cmath>

namespace tk::qel::core {
namespace {

// Shared search of sampleMotion and sampleStereoWidth: the curve's value at a
// clamped time, held flat before the first and after the last node and
// interpolated linearly between the two nodes around it.
template <typename Node, float Node::*field>
float interpolateCurve(const std::vector<Node>& nodes, float t) {
    if (t <= nodes.front().time)
        return nodes.front().*field;
    if (t >= nodes.back().time)
        return nodes.back().*field;
    // First node whose time is greater than t. Never the first node (t is
    // past it); the end only for a NaN time, which the tests above let pass.
    const auto next =
        std::upper_bound(nodes.begin(), nodes.end(), t,
                         [](float value, const Node& node) { return value < node.time; });
    if (next == nodes.end())
        return nodes.back().*field;
    if (next == nodes.begin())
        return nodes.front().*field;
    const Node& k = *next;
    const Node& p = *(next - 1);
    const float delta = k.time - p.time;
    if (delta > 0.0f)
        return p.*field + (t - p.time) / delta * (k.*field - p.*field);
    return p.*field; // only with unsorted nodes
}

float clampUnit(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

// The cubic Bezier (1-t)³·p0 + 3t(1-t)²·p1 + 3t²(1-t)·p2 + t³·p3, evaluated
// as p0 plus the weighted offsets of the other control points from p0: the
// same polynomial, but a coordinate on which all four control points agree
// stays exactly constant (the Bernstein weights do not sum to exactly 1 in
// float), so a span that only changes height has length 0.
float bezier(float t, float p0, float p1, float p2, float p3) {
    const float u = 1.0f - t;
    return p0 + 3.0f * t * u * u * (p1 - p0) + 3.0f * t * t * u * (p2 - p0) + t * t * t * (p3 - p0);
}

// Step j (1..64) of the span from p to n: x and z on the Bezier through the
// handles, y linear between the node heights. The last step is n itself, so
// node k sits exactly at point index 64·k.
TrajectoryPoint spanPoint(const TrajectoryNode& p, const TrajectoryNode& n, std::size_t j) {
    if (j == kRasterStepsPerSpan)
        return n.position;
    const float t = static_cast<float>(j) * (1.0f / static_cast<float>(kRasterStepsPerSpan));
    return {
        bezier(t, p.position.x, p.handleOut.x, n.handleIn.x, n.position.x),
        p.position.y + (n.position.y - p.position.y) * t,
        bezier(t, p.position.z, p.handleOut.z, n.handleIn.z, n.position.z),
    };
}

} // namespace

std::vector<TrajectoryNode> makeInitialTrajectory() {
    const TrajectoryPoint ahead{0.0f, 0.0f, -0.5f};
    return {TrajectoryNode{ahead, ahead, ahead, false, false}};
}

std::vector<MotionNode> makeInitialMotion() {
    return {MotionNode{0.0f, 0.0f}, MotionNode{1.0f, 1.0f}};
}

std::vector<WidthNode> makeInitialStereoWidth() {
    return {WidthNode{0.0f, 0.0f}, WidthNode{1.0f, 0.0f}};
}

TrajectoryRaster rasterize(const std::vector<TrajectoryNode>& nodes) {
    TrajectoryRaster raster;
    if (nodes.empty())
        return raster;

    const std::size_t count = 1 + kRasterStepsPerSpan * (nodes.size() - 1);
    raster.points.reserve(count);
    raster.cumulativeLengths.reserve(count);
    raster.points.push_back(nodes.front().position);
    raster.cumulativeLengths.push_back(0.0f);

    for (std::size_t k = 1; k < nodes.size(); ++k) {
        const TrajectoryNode& p = nodes[k - 1];
        const TrajectoryNode& n = nodes[k];
        for (std::size_t j = 1; j <= kRasterStepsPerSpan; ++j) {
            const TrajectoryPoint point = spanPoint(p, n, j);
            const TrajectoryPoint& previous = raster.points.back();
            const float dx = point.x - previous.x;
            const float dz = point.z - previous.z;
            raster.cumulativeLengths.push_back(raster.cumulativeLengths.back() +
                                               std::sqrt(dx * dx + dz * dz));
            raster.points.push_back(point);
        }
    }
    raster.totalLength = raster.cumulativeLengths.back();
    return raster;
}

TrajectoryPoint sampleTrajectory(const TrajectoryRaster& raster, float fraction) {
    if (raster.points.empty())
        return {};
    // Both vectors have one entry per point in a raster from rasterize; the
    // search stays inside both even when a caller built them unequal.
    const std::size_t count = std::min(raster.points.size(), raster.cumulativeLengths.size());
    if (raster.totalLength <= 0.0f || count == 0)
        return raster.points.front();

    const float d = clampUnit(fraction) * raster.totalLength;
    const auto begin = raster.cumulativeLengths.begin();
    const auto end = begin + static_cast<std::ptrdiff_t>(count);
    const std::size_t k = static_cast<std::size_t>(std::upper_bound(begin, end, d) - begin);
    if (k == count)
        return raster.points[count - 1];
    if (k == 0)
        return raster.points.front();

    const float c0 = raster.cumulativeLengths[k - 1];
    const float length = raster.cumulativeLengths[k] - c0;
    const TrajectoryPoint& a = raster.points[k - 1];
    if (!(length > 0.0f))
        return a;
    const TrajectoryPoint& b = raster.points[k];
    const float s = (d - c0) / length;
    return {a.x + (b.x - a.x) * s, a.y + (b.y - a.y) * s, a.z + (b.z - a.z) * s};
}

std::vector<float> trajectoryNodePositions(const TrajectoryRaster& raster) {
    if (raster.points.empty())
        return {};
    const std::size_t numNodes = (raster.points.size() - 1) / kRasterStepsPerSpan + 1;
    std::vector<float> positions(numNodes, 0.0f);
    if (raster.totalLength <= 0.0f)
        return positions;
    for (std::size_t k = 0; k < numNodes; ++k) {
        const std::size_t index = kRasterStepsPerSpan * k;
        if (index < raster.cumulativeLengths.size())
            positions[k] = raster.cumulativeLengths[index] / raster.totalLength;
    }
    return positions;
}

float sampleMotion(const std::vector<MotionNode>& motion, float time) {
    const float t = clampUnit(time);
    if (motion.size() < 2)
        return t;
    return clampUnit(interpolateCurve<MotionNode, &MotionNode::position>(motion, t));
}

float sampleStereoWidth(const std::vector<WidthNode>& width, float time) {
    if (width.size() < 2)
        return 0.0f;
    const float t = clampUnit(time);
    return std::clamp(interpolateCurve<WidthNode, &WidthNode::width>(width, t), -180.0f, 180.0f);
}

bool spreadsApart(const std::vector<WidthNode>& width) {
    return std::any_of(width.begin(), width.end(),
                       [](const WidthNode& node) { return node.width != 0.0f; });
}

} // namespace tk::qel::core
