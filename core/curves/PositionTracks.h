#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "core/curves/MotionNode.h"
#include "core/curves/SphericalPosition.h"
#include "core/curves/TrajectoryRaster.h"
#include "core/curves/WidthNode.h"

// Position tracks for the offline binaural renderer: one SphericalPosition per
// 256-frame block of a sound at 48 kHz, sampled at the block's centre, then
// kPositionTrackTailLength copies of the last entry, during which the render's
// tail (reflections, delay) rings out with the source held at its final place.
// W, H and D are the room's size in metres. Reproducible bit for bit.
namespace tk::qel::core {

inline constexpr std::size_t kPositionBlockFrames = 256;
inline constexpr std::size_t kPositionTrackTailLength = 68;

// The mono track of a sound of `frames` frames: ceil(frames / 256) block
// entries plus the tail; empty for 0 frames.
std::vector<SphericalPosition> makeBinauralPositions(const TrajectoryRaster& raster,
                                                     const std::vector<MotionNode>& motion,
                                                     float width, float height, float depth,
                                                     std::size_t frames);

// The left and right tracks of a stereo sound: the mono track's centre points
// spread by the width curve sampled at each block's time fraction.
std::pair<std::vector<SphericalPosition>, std::vector<SphericalPosition>>
makeStereoBinauralPositions(const TrajectoryRaster& raster, const std::vector<MotionNode>& motion,
                            const std::vector<WidthNode>& widthCurve, float width, float height,
                            float depth, std::size_t frames);

} // namespace tk::qel::core
