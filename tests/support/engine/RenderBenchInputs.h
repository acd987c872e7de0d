#pragma once

#include <cmath>
#include <cstddef>
#include <vector>

#include "core/curves/PositionTracks.h"
#include "core/curves/SphericalPosition.h"
#include "core/rendering/IRenderObserver.h"

namespace tk::qel::test {

// An observer that lets every render run to its end and keeps the number of
// blocks last reported.
class RunToEndObserver final : public core::IRenderObserver {
public:
    bool blockRendered(std::size_t done, std::size_t) override {
        blocks = done;
        return true;
    }
    std::size_t blocks = 0;
};

// The position track of a sound of `frames` frames at 48 kHz circling the
// listener at 2 m (a quarter turn per second, the elevation swinging ±10°):
// one position per 256-frame block at the block's centre, then the trailing
// copies of the last that a render's track carries.
inline std::vector<core::SphericalPosition> circlingTrack(std::size_t frames) {
    constexpr std::size_t kBlock = core::kPositionBlockFrames;
    const std::size_t blocks = (frames + kBlock - 1) / kBlock;
    std::vector<core::SphericalPosition> track;
    for (std::size_t b = 0; b < blocks; ++b) {
        const double seconds = (static_cast<double>(b) + 0.5) * kBlock / 48000.0;
        track.push_back({static_cast<float>(std::fmod(90.0 * seconds, 360.0)),
                         static_cast<float>(10.0 * std::sin(seconds)), 2.0f});
    }
    track.insert(track.end(), core::kPositionTrackTailLength, track.back());
    return track;
}

} // namespace tk::qel::test
