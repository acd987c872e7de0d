#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "core/curves/MotionNode.h"
#include "core/curves/TrajectoryNode.h"
#include "core/curves/TrajectoryPoint.h"
#include "core/curves/TrajectoryRaster.h"
#include "core/curves/WidthNode.h"

// The gesture's three curves: defaults, the trajectory raster and sampling.
// Pure functions in single precision, callable from any thread. Results are
// reproducible bit for bit (the build forbids contraction of multiply-adds):
// cache file names are derived from them. Motion and width nodes are expected
// in ascending time (the editors keep them so); the samplers search by
// bisection and do not sort.
namespace tk::qel::core {

// Steps per span of the raster: node k sits at point index
// rasterStepsPerSpan · k.
inline constexpr std::size_t kRasterStepsPerSpan = 64;

// One node at (0, 0, -0.5) with both handles on it, neither customised.
std::vector<TrajectoryNode> makeInitialTrajectory();
// (0, 0), (1, 1): constant speed along the path.
std::vector<MotionNode> makeInitialMotion();
// (0, 0), (1, 0): no spread.
std::vector<WidthNode> makeInitialStereoWidth();

// 1 + 64·(n - 1) points for n nodes (none for none). x and z follow the cubic
// Bezier through position, handleOut, next handleIn, next position; y moves
// linearly between the node heights. Lengths ignore y.
TrajectoryRaster rasterize(const std::vector<TrajectoryNode>& nodes);

// The point at a fraction (clamped to 0..1) of the raster's length, linearly
// interpolated between raster points; the first point when the length is 0,
// (0, 0, 0) for an empty raster.
TrajectoryPoint sampleTrajectory(const TrajectoryRaster& raster, float fraction);

// The path fraction at which each node lies; all 0 for a path of length 0.
std::vector<float> trajectoryNodePositions(const TrajectoryRaster& raster);

// The path fraction (0..1) at a time fraction (clamped to 0..1); the identity
// for fewer than two nodes.
float sampleMotion(const std::vector<MotionNode>& motion, float time);

// The width in degrees (-180..180) at a time fraction; 0 for fewer than two
// nodes.
float sampleStereoWidth(const std::vector<WidthNode>& width, float time);

// True when any node's width is not 0.
bool spreadsApart(const std::vector<WidthNode>& width);

// Re-bins N samples in time order onto N equally spaced path positions (as the
// motion curve carries them along the path): each output holds the largest
// magnitude heard there; indices the motion skips between two consecutive
// samples take the larger magnitude of those two, so a fast stretch leaves no
// gaps.
std::vector<float> mapWaveformToPositions(const std::vector<float>& samples,
                                          const std::vector<MotionNode>& motion);
// The same, for a caller that may want to give up: `stopRequested` is asked
// before each block of 1024 samples (and of 2^20 values while the output is
// cleared), and once it answers true the mapping ends with an empty list. A
// ten-minute sound thus stops within a block's time instead of the whole
// sound's.
std::vector<float> mapWaveformToPositions(const std::vector<float>& samples,
                                          const std::vector<MotionNode>& motion,
                                          const std::function<bool()>& stopRequested);

} // namespace tk::qel::core
