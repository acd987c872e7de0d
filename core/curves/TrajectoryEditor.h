/*
 * Declares the node-list rules as const overrides that keep nothing between calls, so the caller's
 * list is the only state and one editor can serve several lists.
 */
#pragma once

#include "core/curves/ITrajectoryEditor.h"

namespace tk::qel::core {

// Stateless.
class TrajectoryEditor : public ITrajectoryEditor {
public:
    void appendNode(std::vector<TrajectoryNode>& nodes,
                    const TrajectoryPoint& point) const override;
    void removeNode(std::vector<TrajectoryNode>& nodes, std::size_t index) const override;
    // Relies on the list being in path order, since the neighbours are the entries just before and
    // after index.
    void moveNode(std::vector<TrajectoryNode>& nodes, std::size_t index,
                  const TrajectoryPoint& point) const override;
    void moveHandle(std::vector<TrajectoryNode>& nodes, std::size_t index, HandleSide side,
                    const TrajectoryPoint& point) const override;
    void resetHandle(std::vector<TrajectoryNode>& nodes, std::size_t index,
                     HandleSide side) const override;
    // moveNode and defaultHandle index neighbours on the strength of this answer.
    bool hasHandle(const std::vector<TrajectoryNode>& nodes, std::size_t index,
                   HandleSide side) const override;
    TrajectoryPoint defaultHandle(const std::vector<TrajectoryNode>& nodes, std::size_t index,
                                  HandleSide side) const override;
};

} // namespace tk::qel::core
