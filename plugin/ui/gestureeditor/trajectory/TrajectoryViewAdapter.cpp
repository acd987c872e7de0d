/*
 * Hands out copies of the view's nodes, writes new ones back through the session, and passes the
 * end of an edit on to its own listeners.
 */
#include "plugin/ui/gestureeditor/trajectory/TrajectoryViewAdapter.h"

namespace tk::qel {

TrajectoryViewAdapter::TrajectoryViewAdapter(TrajectoryComponent& view)
    : view_(view) {
    subscriptions_.add<TrajectoryComponent::Listener>(view_, this);
}

std::vector<core::TrajectoryNode> TrajectoryViewAdapter::getTrajectory() const {
    return view_.getNodes();
}

void TrajectoryViewAdapter::setTrajectory(const std::vector<core::TrajectoryNode>& nodes) {
    // A caller may pass the view's own list after changing it in place; copying it onto itself is
    // skipped, but the session is still told.
    if (&nodes != &view_.getNodes())
        view_.getNodes() = nodes;
    // Must follow the assignment, since the session is given the new list.
    view_.apply(view_.getSession().trajectoryReplaced(view_.getNodes()));
}

void TrajectoryViewAdapter::addListener(core::ITrajectoryView::Listener* listener) {
    listeners_.add(listener);
}

void TrajectoryViewAdapter::removeListener(core::ITrajectoryView::Listener* listener) {
    listeners_.remove(listener);
}

void TrajectoryViewAdapter::trajectoryEditEnded(TrajectoryComponent*) {
    listeners_.notify([](core::ITrajectoryView::Listener& l) { l.trajectoryEditEnded(); });
}

} // namespace tk::qel
