/*
 * Stands in for the motion editor by holding one current list of nodes and the registered
 * listeners in a state the test shares. The alias names motionEditEnded as the listener method
 * given to the common curve state.
 */
#pragma once

#include <vector>

#include "core/presenters/gestureeditor/motion/IMotionView.h"
#include "support/views/FakeCurveViewState.h"
#include "support/views/FakeView.h"

namespace tk::qel::test {

using FakeMotionViewState = FakeCurveViewState<core::MotionNode, core::IMotionView::Listener,
                                               &core::IMotionView::Listener::motionEditEnded>;

// The motion editor: setMotion replaces its copy and reports nothing.
class FakeMotionView : public core::IMotionView, public FakeView<FakeMotionViewState> {
public:
    // Returns a copy, so changing the result leaves the view's nodes alone until setMotion is
    // called.
    std::vector<core::MotionNode> getMotion() const override { return s().nodes; }
    void setMotion(const std::vector<core::MotionNode>& nodes) override { s().replace(nodes); }
    void addListener(Listener* listener) override { s().listeners.add(listener); }
    void removeListener(Listener* listener) override { s().listeners.remove(listener); }
};

} // namespace tk::qel::test
