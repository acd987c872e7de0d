#pragma once

#include "core/curves/TrajectoryPoint.h"

namespace tk::qel::core {

// The two channel markers of a stereo gesture in the top view. Message
// thread.
class IStereoPlayhead {
public:
    virtual ~IStereoPlayhead() = default;
    // Shows or hides both markers.
    virtual void setEnabled(bool enabled) = 0;
    // Normalised room points; the top view uses x and z.
    virtual void setPositions(const TrajectoryPoint& left, const TrajectoryPoint& right) = 0;
};

} // namespace tk::qel::core
