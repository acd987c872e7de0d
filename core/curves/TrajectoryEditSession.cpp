/*
 * Turns presses, drags and releases on the top view into edits of the caller's node list and
 * reports what each one did. A press picks a target and may edit at once, drags move that target,
 * and the release ends the gesture, so many changes are reported as one finished edit. The session
 * keeps the selected index, the drag target and a pending-change flag but not the list, so
 * trajectoryReplaced has to be called when the list is swapped.
 */
#include "core/curves/TrajectoryEditSession.h"

#include "core/factory/IModelFactory.h"

namespace tk::qel::core {
namespace {

// The flags are, in order: list changed, edit finished, repaint needed.
constexpr EditOutcome kNothing{false, false, false};
constexpr EditOutcome kRepaintOnly{false, false, true};
constexpr EditOutcome kChangedAndRepaint{true, false, true};
constexpr EditOutcome kEditEndedOnly{false, true, false};
constexpr EditOutcome kEditEndedAndRepaint{false, true, true};
constexpr EditOutcome kChangedCommittedAndRepaint{true, true, true};

} // namespace

TrajectoryEditSession::TrajectoryEditSession(const INormalizedViewport& normalizedViewport,
                                             const IModelFactory& factory)
    : viewport_(normalizedViewport)
    , editor_(factory.createTrajectoryEditor())
    , hitTester_(factory.createTrajectoryHitTester(normalizedViewport)) {}

TrajectoryEditSession::~TrajectoryEditSession() = default;

EditOutcome TrajectoryEditSession::pressed(std::vector<TrajectoryNode>& nodes, const Point2D& point,
                                           bool shift) {
    if (!editable_)
        return kNothing;

    // Handles go before nodes, so one that overlaps a node can still be grabbed; only the selected
    // node's handles are tried.
    if (selectedIndex_) {
        if (const auto side = hitTester_->handleAt(nodes, *selectedIndex_, point)) {
            if (shift) {
                editor_->resetHandle(nodes, *selectedIndex_, *side);
                pendingChange_ = true;
                return kChangedAndRepaint;
            }
            dragTarget_ = *side == HandleSide::Out ? DragTarget::handleOut : DragTarget::handleIn;
            return kNothing;
        }
    }

    if (const auto node = hitTester_->nodeAt(nodes, point)) {
        if (shift) {
            editor_->removeNode(nodes, *node);
            // Later nodes have moved down by one, so the old index could name another node: with 3
            // selected, removing 1 would leave the selection on the former node 4.
            selectedIndex_.reset();
            dragTarget_ = DragTarget::none;
            pendingChange_ = true;
            return kChangedAndRepaint;
        }
        // Selecting alone leaves pendingChange_ unset, so a plain click on a node ends without
        // reporting an edit.
        selectedIndex_ = *node;
        dragTarget_ = DragTarget::node;
        return kRepaintOnly;
    }

    if (shift)
        return kNothing;
    // The new node goes to the back and becomes the drag target at once, so one gesture can place
    // and adjust it.
    editor_->appendNode(nodes, viewport_.toNormalized(point));
    selectedIndex_ = nodes.size() - 1;
    dragTarget_ = DragTarget::node;
    pendingChange_ = true;
    return kChangedAndRepaint;
}

EditOutcome TrajectoryEditSession::dragged(std::vector<TrajectoryNode>& nodes,
                                           const Point2D& point) {
    // A selection the list no longer has (the view replaced its list without
    // telling the session) ends in no edit rather than in a write past its end.
    if (!editable_ || !selectedIndex_ || dragTarget_ == DragTarget::none ||
        *selectedIndex_ >= nodes.size())
        return kNothing;
    const TrajectoryPoint target = viewport_.toNormalized(point);
    switch (dragTarget_) {
    case DragTarget::node:
        editor_->moveNode(nodes, *selectedIndex_, target);
        break;
    case DragTarget::handleOut:
        editor_->moveHandle(nodes, *selectedIndex_, HandleSide::Out, target);
        break;
    case DragTarget::handleIn:
        editor_->moveHandle(nodes, *selectedIndex_, HandleSide::In, target);
        break;
    // Ruled out by the guard above; listed so that the switch covers each target.
    case DragTarget::none:
        break;
    }
    // Every drag event counts as a change, even one that moves nothing.
    pendingChange_ = true;
    return kChangedAndRepaint;
}

EditOutcome TrajectoryEditSession::released() {
    if (!editable_)
        return kNothing;
    // Cleared before the pending test, since a click that changed nothing must end its drag too.
    dragTarget_ = DragTarget::none;
    if (!pendingChange_)
        return kNothing;
    pendingChange_ = false;
    return kEditEndedOnly;
}

EditOutcome TrajectoryEditSession::setEditable(bool isEditable) {
    if (isEditable == editable_)
        return kNothing;
    editable_ = isEditable;
    // Locking in mid-drag finishes the edit here, because released returns early while the session
    // is not editable.
    if (!editable_) {
        selectedIndex_.reset();
        dragTarget_ = DragTarget::none;
        if (pendingChange_) {
            pendingChange_ = false;
            return kEditEndedAndRepaint;
        }
    }
    return kRepaintOnly;
}

// Works whether or not the session is editable. The edit is reported as finished at once, so
// pendingChange_ is dropped and a later release does not report it again.
EditOutcome TrajectoryEditSession::cleared(std::vector<TrajectoryNode>& nodes) {
    if (nodes.empty())
        return kNothing;
    nodes.clear();
    selectedIndex_.reset();
    dragTarget_ = DragTarget::none;
    pendingChange_ = false;
    return kChangedCommittedAndRepaint;
}

// An unfinished edit is dropped without being reported. The selection is kept by index alone: 2
// survives in a list of 3 nodes and is cleared for a list of 2.
EditOutcome TrajectoryEditSession::trajectoryReplaced(const std::vector<TrajectoryNode>& nodes) {
    dragTarget_ = DragTarget::none;
    pendingChange_ = false;
    if (selectedIndex_ && *selectedIndex_ >= nodes.size())
        selectedIndex_.reset();
    return kRepaintOnly;
}

std::optional<std::size_t> TrajectoryEditSession::getSelectedIndex() const {
    return selectedIndex_;
}

bool TrajectoryEditSession::isDragging() const {
    return dragTarget_ != DragTarget::none;
}

bool TrajectoryEditSession::hasSelectedHandle(const std::vector<TrajectoryNode>& nodes,
                                              HandleSide side) const {
    // The editor answers false for an index past the end, so a stale selection needs no check
    // here.
    return selectedIndex_ && editor_->hasHandle(nodes, *selectedIndex_, side);
}

} // namespace tk::qel::core
