#pragma once

#include <cstddef>
#include <vector>

#include "core/curves/HandleSide.h"
#include "core/curves/TrajectoryNode.h"
#include "core/curves/TrajectoryPoint.h"

namespace tk::qel::core {

// The editing rules of a trajectory's node list: appending, removing and
// moving nodes and handles, and where a handle sits by default (one third of
// the way towards the neighbour on its side). Handles are ground-plane points
// (y = 0); a node's height is never changed here. Every operation works on
// the list passed in; an index outside the list changes nothing.
// [message thread]
class ITrajectoryEditor {
public:
    virtual ~ITrajectoryEditor() = default;

    // Appends a node at `point` (its height kept). The previous last node's
    // out handle and the new node's in handle take their defaults; on an
    // empty list both handles of the new node lie on its ground point.
    virtual void appendNode(std::vector<TrajectoryNode>& nodes,
                            const TrajectoryPoint& point) const = 0;
    // Erases a node. When it was an interior node, the handles of its two
    // neighbours that faced it are reset to the defaults of the new span.
    virtual void removeNode(std::vector<TrajectoryNode>& nodes, std::size_t index) const = 0;
    // Moves a node's x and z to the point's (its height stays). Its
    // customised handles move with it; every default handle of the node and
    // the facing handles of its neighbours, unless customised, are derived
    // again.
    virtual void moveNode(std::vector<TrajectoryNode>& nodes, std::size_t index,
                          const TrajectoryPoint& point) const = 0;
    // Puts a handle on the point's ground position and marks it customised.
    virtual void moveHandle(std::vector<TrajectoryNode>& nodes, std::size_t index, HandleSide side,
                            const TrajectoryPoint& point) const = 0;
    // Returns a handle to its default and clears its customised flag.
    virtual void resetHandle(std::vector<TrajectoryNode>& nodes, std::size_t index,
                             HandleSide side) const = 0;
    // The first node has no in handle and the last no out handle.
    virtual bool hasHandle(const std::vector<TrajectoryNode>& nodes, std::size_t index,
                           HandleSide side) const = 0;
    // One third of the way from the node to its neighbour on that side, on
    // the ground (y = 0); the node's own ground point when it has no
    // neighbour there.
    virtual TrajectoryPoint defaultHandle(const std::vector<TrajectoryNode>& nodes,
                                          std::size_t index, HandleSide side) const = 0;
};

} // namespace tk::qel::core
