#include "core/curves/GestureStatistics.h"

#include <algorithm>
#include <cmath>

#include "core/curves/Curves.h"
#include "core/curves/RoomCoordinates.h"

namespace tk::qel::core {
namespace {

// What the source does while it moves between two positions along the path.
struct PathSweep {
    float ascent = 0.0f;
    float descent = 0.0f;
    float length = 0.0f;      // ground plane, m
    TrajectoryPoint centroid; // m, length-weighted mean of the swept polyline
};

struct RoomSize {
    float width;
    float height;
    float depth;
};

TrajectoryPoint pointAt(const TrajectoryRaster& raster, float position, const RoomSize& room) {
    return toRoomPosition(sampleTrajectory(raster, position / raster.totalLength), room.width,
                          room.height, room.depth);
}

// The sweep between two positions along the raster, in raster length units
// (0..totalLength). Expects a raster of positive length.
PathSweep sweepBetween(const TrajectoryRaster& raster, float from, float to, const RoomSize& room) {
    const float lo = std::min(from, to);
    const float hi = std::max(from, to);
    PathSweep sweep;
    if (!(hi - lo > 0.0f)) {
        sweep.centroid = pointAt(raster, lo, room);
        return sweep;
    }

    // The point at lo, every raster point strictly between lo and hi, the
    // point at hi; in metres.
    // Both vectors have one entry per point in a raster from rasterize; the
    // search stays inside both even when a caller built them unequal.
    const std::size_t count = std::min(raster.points.size(), raster.cumulativeLengths.size());
    const auto begin = raster.cumulativeLengths.begin();
    const auto end = begin + static_cast<std::ptrdiff_t>(count);
    const auto first = std::upper_bound(begin, end, lo);
    const auto last = std::lower_bound(first, end, hi);
    std::vector<TrajectoryPoint> polyline;
    polyline.reserve(static_cast<std::size_t>(last - first) + 2);
    polyline.push_back(pointAt(raster, lo, room));
    for (auto it = first; it != last; ++it)
        polyline.push_back(toRoomPosition(raster.points[static_cast<std::size_t>(it - begin)],
                                          room.width, room.height, room.depth));
    polyline.push_back(pointAt(raster, hi, room));

    TrajectoryPoint weighted;
    for (std::size_t i = 1; i < polyline.size(); ++i) {
        const TrajectoryPoint& p = polyline[i - 1];
        const TrajectoryPoint& q = polyline[i];
        const float dy = q.y - p.y;
        if (dy > 0.0f)
            sweep.ascent += dy;
        else
            sweep.descent += -dy;
        const float dx = q.x - p.x;
        const float dz = q.z - p.z;
        const float s = std::sqrt(dx * dx + dz * dz);
        sweep.length += s;
        weighted.x += s * ((p.x + q.x) * 0.5f);
        weighted.y += s * ((p.y + q.y) * 0.5f);
        weighted.z += s * ((p.z + q.z) * 0.5f);
    }
    if (sweep.length > 0.0f)
        sweep.centroid = {weighted.x / sweep.length, weighted.y / sweep.length,
                          weighted.z / sweep.length};
    else
        sweep.centroid = polyline.front();
    // Climbing the path backwards is descending in time.
    if (to < from)
        std::swap(sweep.ascent, sweep.descent);
    return sweep;
}

// The motion with times non-decreasing within 0..1, positions within 0..1,
// spanning exactly times 0 to 1.
std::vector<MotionNode> cleanedMotion(const std::vector<MotionNode>& motion) {
    const std::vector<MotionNode> source = motion.size() < 2 ? makeInitialMotion() : motion;
    std::vector<MotionNode> cleaned;
    cleaned.reserve(source.size() + 2);
    float previousTime = 0.0f;
    for (const MotionNode& node : source) {
        // A NaN time takes the previous time.
        const float time = std::max(previousTime, std::min(node.time, 1.0f));
        cleaned.push_back({time, std::clamp(node.position, 0.0f, 1.0f)});
        previousTime = time;
    }
    if (cleaned.front().time > 0.0f)
        cleaned.insert(cleaned.begin(), MotionNode{0.0f, cleaned.front().position});
    if (cleaned.back().time < 1.0f)
        cleaned.push_back({1.0f, cleaned.back().position});
    return cleaned;
}

} // namespace

GestureStatistics computeGestureStatistics(const TrajectoryRaster& raster,
                                           const std::vector<MotionNode>& motion,
                                           float durationSeconds, float roomWidth, float roomHeight,
                                           float roomDepth) {
    GestureStatistics statistics;
    if (raster.points.empty())
        return statistics;
    const RoomSize room{roomWidth, roomHeight, roomDepth};
    if (!(raster.totalLength > 0.0f)) {
        statistics.centroid =
            toRoomPosition(raster.points.front(), roomWidth, roomHeight, roomDepth);
        return statistics;
    }

    const float total = raster.totalLength;
    statistics.pathLength = sweepBetween(raster, 0.0f, total, room).length;

    const std::vector<MotionNode> nodes = cleanedMotion(motion);
    float travelled = 0.0f;
    float fastest = 0.0f;
    TrajectoryPoint centroidSum;
    for (std::size_t i = 1; i < nodes.size(); ++i) {
        const MotionNode& a = nodes[i - 1];
        const MotionNode& b = nodes[i];
        const PathSweep sweep = sweepBetween(raster, a.position * total, b.position * total, room);
        statistics.ascent += sweep.ascent;
        statistics.descent += sweep.descent;
        travelled += sweep.length;
        const float dt = b.time - a.time;
        if (dt > 0.0f) {
            fastest = std::max(fastest, sweep.length / dt);
            centroidSum.x += dt * sweep.centroid.x;
            centroidSum.y += dt * sweep.centroid.y;
            centroidSum.z += dt * sweep.centroid.z;
        }
    }
    statistics.centroid = centroidSum;
    if (durationSeconds > 0.0f) {
        statistics.averageSpeed = travelled / durationSeconds;
        statistics.peakSpeed = fastest / durationSeconds;
    }
    return statistics;
}

} // namespace tk::qel::core
