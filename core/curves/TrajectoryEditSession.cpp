#include "core/curves/TrajectoryEditSession.h"

#include "core/IFactory.h"

namespace tk::qel::core {
namespace {

constexpr EditOutcome nothing{false, false, false};
constexpr EditOutcome repaintOnly{false, false, true};
constexpr EditOutcome changedAndRepaint{true, false, true};
constexpr EditOutcome editEndedOnly{false, true, false};
constexpr EditOutcome editEndedAndRepaint{false, true, true};
constexpr EditOutcome changedCommittedAndRepaint{true, true, true};

} // namespace

TrajectoryEditSession::TrajectoryEditSession(const INormalizedViewport& normalizedViewport,
                                             const IFactory& factory)
    : viewport(normalizedViewport)
    , editor(factory.createTrajectoryEditor())
    , hitTester(factory.createTrajectoryHitTester(normalizedViewport)) {}

TrajectoryEditSession::~TrajectoryEditSession() = default;

EditOutcome TrajectoryEditSession::pressed(std::vector<TrajectoryNode>& nodes, const Point2D& point,
                                           bool shift) {
    if (!editable)
        return nothing;

    if (selectedIndex) {
        if (const auto side = hitTester->handleAt(nodes, *selectedIndex, point)) {
            if (shift) {
                editor->resetHandle(nodes, *selectedIndex, *side);
                pendingChange = true;
                return changedAndRepaint;
            }
            dragTarget = *side == HandleSide::Out ? DragTarget::handleOut : DragTarget::handleIn;
            return nothing;
        }
    }

    if (const auto node = hitTester->nodeAt(nodes, point)) {
        if (shift) {
            editor->removeNode(nodes, *node);
            selectedIndex.reset();
            dragTarget = DragTarget::none;
            pendingChange = true;
            return changedAndRepaint;
        }
        selectedIndex = *node;
        dragTarget = DragTarget::node;
        return repaintOnly;
    }

    if (shift)
        return nothing;
    editor->appendNode(nodes, viewport.toNormalized(point));
    selectedIndex = nodes.size() - 1;
    dragTarget = DragTarget::node;
    pendingChange = true;
    return changedAndRepaint;
}

EditOutcome TrajectoryEditSession::dragged(std::vector<TrajectoryNode>& nodes,
                                           const Point2D& point) {
    // A selection the list no longer has (the view replaced its list without
    // telling the session) ends in no edit rather than in a write past its end.
    if (!editable || !selectedIndex || dragTarget == DragTarget::none ||
        *selectedIndex >= nodes.size())
        return nothing;
    const TrajectoryPoint target = viewport.toNormalized(point);
    switch (dragTarget) {
    case DragTarget::node:
        editor->moveNode(nodes, *selectedIndex, target);
        break;
    case DragTarget::handleOut:
        editor->moveHandle(nodes, *selectedIndex, HandleSide::Out, target);
        break;
    case DragTarget::handleIn:
        editor->moveHandle(nodes, *selectedIndex, HandleSide::In, target);
        break;
    case DragTarget::none:
        break;
    }
    // Every drag event counts as a change, even one that moves nothing.
    pendingChange = true;
    return changedAndRepaint;
}

EditOutcome TrajectoryEditSession::released() {
    if (!editable)
        return nothing;
    dragTarget = DragTarget::none;
    if (!pendingChange)
        return nothing;
    pendingChange = false;
    return editEndedOnly;
}

EditOutcome TrajectoryEditSession::setEditable(bool isEditable) {
    if (isEditable == editable)
        return nothing;
    editable = isEditable;
    if (!editable) {
        selectedIndex.reset();
        dragTarget = DragTarget::none;
        if (pendingChange) {
            pendingChange = false;
            return editEndedAndRepaint;
        }
    }
    return repaintOnly;
}

EditOutcome TrajectoryEditSession::cleared(std::vector<TrajectoryNode>& nodes) {
    if (nodes.empty())
        return nothing;
    nodes.clear();
    selectedIndex.reset();
    dragTarget = DragTarget::none;
    pendingChange = false;
    return changedCommittedAndRepaint;
}

EditOutcome TrajectoryEditSession::trajectoryReplaced(const std::vector<TrajectoryNode>& nodes) {
    dragTarget = DragTarget::none;
    pendingChange = false;
    if (selectedIndex && *selectedIndex >= nodes.size())
        selectedIndex.reset();
    return repaintOnly;
}

std::optional<std::size_t> TrajectoryEditSession::getSelectedIndex() const {
    return selectedIndex;
}

bool TrajectoryEditSession::isDragging() const {
    return dragTarget != DragTarget::none;
}

bool TrajectoryEditSession::hasSelectedHandle(const std::vector<TrajectoryNode>& nodes,
                                              HandleSide side) const {
    return selectedIndex && editor->hasHandle(nodes, *selectedIndex, side);
}

} // namespace tk::qel::core
