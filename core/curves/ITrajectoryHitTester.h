#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "core/curves/HandleSide.h"
#include "core/curves/Point2D.h"
#include "core/curves/TrajectoryNode.h"

namespace tk::qel::core {

// What lies under a pixel of the top view. [message thread]
class ITrajectoryHitTester {
public:
    virtual ~ITrajectoryHitTester() = default;

    // The node within 9 px (inclusive) of the point; where several are, the
    // one with the highest index (drawn on top).
    virtual std::optional<std::size_t> nodeAt(const std::vector<TrajectoryNode>& nodes,
                                              const Point2D& point) const = 0;
    // The handle of node `index` within 8 px (inclusive) of the point, only
    // among the handles the node has; the out handle is tried first and wins.
    // None for an index outside the list.
    virtual std::optional<HandleSide> handleAt(const std::vector<TrajectoryNode>& nodes,
                                               std::size_t index, const Point2D& point) const = 0;
};

} // namespace tk::qel::core
