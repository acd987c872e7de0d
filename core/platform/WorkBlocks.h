#pragma once

#include <algorithm>
#include <cstddef>

#include "core/platform/WorkStopScope.h"

namespace tk::qel::core {

// Frames per block of the long loops over a whole sound (copying, fading,
// summing): 256 KB of a channel, well under a millisecond of work, so that a
// stop is seen within that time of being asked.
inline constexpr std::size_t kWorkBlockFrames = std::size_t{1} << 16;

// Calls step(begin, end) over [0, count) in blocks of kWorkBlockFrames, asking
// isWorkStopRequested() before each block; false when it stopped (then the
// blocks after the last step were not visited), true once every block was.
// [any thread]
template <typename Step>
bool forEachWorkBlock(std::size_t count, Step&& step) {
    for (std::size_t begin = 0; begin < count; begin += kWorkBlockFrames) {
        if (isWorkStopRequested())
            return false;
        step(begin, std::min(count, begin + kWorkBlockFrames));
    }
    return true;
}

} // namespace tk::qel::core
