/*
 * Stands in for a trajectory editor: the current nodes and the listeners live in the state shared
 * with the test, and the alias passes trajectoryEditEnded to the common curve state as its
 * listener method.
 */
#pragma once

#include <vector>

#include "core/presenters/gestureeditor/trajectory/ITrajectoryView.h"
#include "support/views/FakeCurveViewState.h"
#include "support/views/FakeView.h"

namespace tk::qel::test {

using FakeTrajectoryViewState =
    FakeCurveViewState<core::TrajectoryNode, core::ITrajectoryView::Listener,
                       &core::ITrajectoryView::Listener::trajectoryEditEnded>;

// The top or side view: setTrajectory replaces its copy and reports nothing.
class FakeTrajectoryView : public core::ITrajectoryView, public FakeView<FakeTrajectoryViewState> {
public:
    // Returns a copy, so edits to it reach the view only through setTrajectory.
    std::vector<core::TrajectoryNode> getTrajectory() const override { return s().nodes; }
    void setTrajectory(const std::vector<core::TrajectoryNode>& nodes) override {
        s().replace(nodes);
    }
    void addListener(Listener* listener) override { s().listeners.add(listener); }
    void removeListener(Listener* listener) override { s().listeners.remove(listener); }
};

} // namespace tk::qel::test
