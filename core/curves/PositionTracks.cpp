/*
 * Turns a rastered path and its motion curve into one source position per block of sound. The time
 * fraction of each block's centre goes through the motion curve to a place on the path, and that
 * point is scaled by the room size and turned into a direction and distance. The stereo version
 * finds the same centre point but spreads it by the width curve before converting each channel.
 * Both end by repeating their last entry, so a track is either empty or longer than the tail.
 */
#include "core/curves/PositionTracks.h"

#include <algorithm>

#include "core/curves/Curves.h"
#include "core/curves/RoomCoordinates.h"

namespace tk::qel::core {
namespace {

// Rounds up, so a partial last block still gets an entry: 256 frames give 1 block, 257 give 2.
std::size_t blockCount(std::size_t frames) {
    return (frames + kPositionBlockFrames - 1) / kPositionBlockFrames;
}

// The time fraction of block i's centre, clamped to 1 for the last block.
float blockCentreTime(std::size_t block, float frames) {
    // With 257 frames, block 1 is centred on frame 384, past the end, and 384 / 257 becomes 1.
    return std::min((static_cast<float>(block) + 0.5f) * static_cast<float>(kPositionBlockFrames) /
                        frames,
                    1.0f);
}

// The track must not be empty, as back() would then be undefined; for 0 frames the callers have
// already returned.
void appendTail(std::vector<SphericalPosition>& track) {
    const SphericalPosition last = track.back();
    track.insert(track.end(), kPositionTrackTailLength, last);
}

} // namespace

std::vector<SphericalPosition> makeBinauralPositions(const TrajectoryRaster& raster,
                                                     const std::vector<MotionNode>& motion,
                                                     float width, float height, float depth,
                                                     std::size_t frames) {
    std::vector<SphericalPosition> track;
    if (frames == 0)
        return track;
    const std::size_t blocks = blockCount(frames);
    track.reserve(blocks + kPositionTrackTailLength);
    const float totalFrames = static_cast<float>(frames);
    for (std::size_t i = 0; i < blocks; ++i) {
        const float u = blockCentreTime(i, totalFrames);
        const TrajectoryPoint point = sampleTrajectory(raster, sampleMotion(motion, u));
        track.push_back(toSphericalPosition(point, width, height, depth));
    }
    appendTail(track);
    return track;
}

std::pair<std::vector<SphericalPosition>, std::vector<SphericalPosition>>
makeStereoBinauralPositions(const TrajectoryRaster& raster, const std::vector<MotionNode>& motion,
                            const std::vector<WidthNode>& widthCurve, float width, float height,
                            float depth, std::size_t frames) {
    std::pair<std::vector<SphericalPosition>, std::vector<SphericalPosition>> tracks;
    if (frames == 0)
        return tracks;
    auto& [left, right] = tracks;
    const std::size_t blocks = blockCount(frames);
    left.reserve(blocks + kPositionTrackTailLength);
    right.reserve(blocks + kPositionTrackTailLength);
    const float totalFrames = static_cast<float>(frames);
    for (std::size_t i = 0; i < blocks; ++i) {
        const float u = blockCentreTime(i, totalFrames);
        const TrajectoryPoint point = sampleTrajectory(raster, sampleMotion(motion, u));
        // These points are already in metres, so toSphericalPosition would scale them by the room
        // a second time.
        const auto [leftPoint, rightPoint] =
            toStereoRoomPosition(point, sampleStereoWidth(widthCurve, u), width, height, depth);
        left.push_back(toSphericalPositionFromMetres(leftPoint));
        right.push_back(toSphericalPositionFromMetres(rightPoint));
    }
    appendTail(left);
    appendTail(right);
    return tracks;
}

} // namespace tk::qel::core
