#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "core/curves/EditOutcome.h"
#include "core/curves/HandleSide.h"
#include "core/curves/Point2D.h"
#include "core/curves/TrajectoryNode.h"

namespace tk::qel::core {

// The press, drag and release state machine of the top view: turns mouse
// input into edits of the view's own node list, which every call receives
// (the session never owns it), and says in each EditOutcome what the view
// must do. A mouse gesture that changed the list ends with exactly one commit
// (editEnded); one that changed nothing commits nothing.
//
// Expected calling order: per mouse gesture one pressed, any number of
// dragged, one released; cleared from the clear button; setEditable when
// editing is enabled or disabled; trajectoryReplaced after the view's list
// was replaced from the model. [message thread]
class ITrajectoryEditSession {
public:
    virtual ~ITrajectoryEditSession() = default;

    // On a handle of the selected node: start dragging it, or with shift
    // reset it. Else on a node: select it and start dragging it, or with
    // shift remove it. Else, without shift, append a node at ear level under
    // the mouse, select it and start dragging it.
    virtual EditOutcome pressed(std::vector<TrajectoryNode>& nodes, const Point2D& point,
                                bool shift) = 0;
    // Moves whatever is being dragged to the point (clamped onto the room).
    virtual EditOutcome dragged(std::vector<TrajectoryNode>& nodes, const Point2D& point) = 0;
    // Ends the drag; commits when the list changed since the last commit.
    virtual EditOutcome released() = 0;
    // Disabling drops the selection and the drag and commits an edit in
    // progress at once.
    virtual EditOutcome setEditable(bool editable) = 0;
    // Empties the list and commits at once (nothing for an empty list). Does
    // not consult the editable flag.
    virtual EditOutcome cleared(std::vector<TrajectoryNode>& nodes) = 0;
    // Ends any drag without a commit and drops a selection the new list does
    // not have.
    virtual EditOutcome trajectoryReplaced(const std::vector<TrajectoryNode>& nodes) = 0;
    virtual std::optional<std::size_t> getSelectedIndex() const = 0;
    virtual bool isDragging() const = 0;
    // Whether the view draws the selected node's handle on that side: false
    // without a selection or when the node has no such handle.
    virtual bool hasSelectedHandle(const std::vector<TrajectoryNode>& nodes,
                                   HandleSide side) const = 0;
};

} // namespace tk::qel::core
