#pragma once

#include <vector>

#include "core/curves/TrajectoryNode.h"

namespace tk::qel::core {

// A trajectory editor (the top view or the side view) over its own copy of
// the nodes, which the user edits. [message thread] setTrajectory reports
// nothing. addListener ignores null and a listener already registered;
// removeListener forgets one.
class ITrajectoryView {
public:
    class Listener {
    public:
        virtual ~Listener() = default;
        // The user finished an edit (mouse release, clear); read the result
        // with getTrajectory.
        virtual void trajectoryEditEnded() = 0;
    };

    virtual ~ITrajectoryView() = default;
    virtual std::vector<TrajectoryNode> getTrajectory() const = 0;
    // Replaces the view's copy.
    virtual void setTrajectory(const std::vector<TrajectoryNode>& nodes) = 0;
    virtual void addListener(Listener* listener) = 0;
    virtual void removeListener(Listener* listener) = 0;
};

} // namespace tk::qel::core
