/*
 * Copies whole node lists between the view and its caller, field by field in each direction, and
 * passes the view's end-of-edit callback on to its own listeners. The conversion keeps positions,
 * the handles' x and z and both customised flags, but drops any height a handle had.
 */
#include "plugin/ui/gestureeditor/trajectory/ElevationViewAdapter.h"

namespace tk::qel {

ElevationViewAdapter::ElevationViewAdapter(ElevationComponent& view)
    : view_(view) {
    subscriptions_.add<ElevationComponent::Listener>(view_, this);
}

std::vector<core::TrajectoryNode> ElevationViewAdapter::getTrajectory() const {
    std::vector<core::TrajectoryNode> result;
    result.reserve(view_.getNodes().size());
    for (const auto& n : view_.getNodes())
        result.push_back({{n.x, n.height, n.z},
                          {n.inX, 0.0f, n.inZ},
                          {n.outX, 0.0f, n.outZ},
                          n.inCustomised,
                          n.outCustomised});
    return result;
}

void ElevationViewAdapter::setTrajectory(const std::vector<core::TrajectoryNode>& nodes) {
    std::vector<ElevationComponent::Node> converted;
    converted.reserve(nodes.size());
    // The braces fill Node in member order, so the height comes last: position {0.2, 0.7, 0.4}
    // gives x 0.2, z 0.4 and height 0.7.
    for (const auto& n : nodes)
        converted.push_back({n.position.x, n.position.z, n.handleIn.x, n.handleIn.z, n.handleOut.x,
                             n.handleOut.z, n.handleInCustomised, n.handleOutCustomised,
                             n.position.y});
    view_.setNodes(std::move(converted));
}

void ElevationViewAdapter::addListener(core::ITrajectoryView::Listener* listener) {
    listeners_.add(listener);
}

void ElevationViewAdapter::removeListener(core::ITrajectoryView::Listener* listener) {
    listeners_.remove(listener);
}

void ElevationViewAdapter::elevationEditEnded(ElevationComponent*) {
    listeners_.notify([](core::ITrajectoryView::Listener& l) { l.trajectoryEditEnded(); });
}

} // namespace tk::qel
