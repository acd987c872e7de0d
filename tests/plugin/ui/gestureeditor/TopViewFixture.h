/*
 * Connects a trajectory view to a gesture and a room through presenters, so that a test can send
 * mouse events to the view and read the outcome from the model. Values set on the gesture or the
 * room reach the view through the adapters, and committed edits travel back into the gesture's
 * trajectory value. A change of the player's playing flag needs a tick of the clock before the
 * view is expected to show it. The presenters refer to the other members, so they are taken down
 * before them.
 */
#pragma once

#include <memory>
#include <vector>

#include "core/curves/TrajectoryNode.h"
#include "core/factory/IGestureEditorFactory.h"
#include "core/factory/IModelFactory.h"
#include "core/model/gesture/Gesture.h"
#include "core/values/IPresenter.h"
#include "plugin/ui/gestureeditor/trajectory/TrajectoryComponent.h"
#include "plugin/ui/gestureeditor/trajectory/TrajectoryEditableAdapter.h"
#include "plugin/ui/gestureeditor/trajectory/TrajectoryFrameAdapter.h"
#include "plugin/ui/gestureeditor/trajectory/TrajectoryViewAdapter.h"
#include "support/core/PresenterTestRoom.h"
#include "support/engine/FakeSamplePlayer.h"
#include "support/platform/FakeClock.h"

namespace tk::qel::test {

// A top view of 300 x 300 over one gesture of a real room, with the real
// trajectory, frame and edit-enable presenters; the editor player is a fake
// whose playing flag the test sets, its clock ticked by hand.
struct TopViewFixture {
    TopViewFixture() {
        view.setSize(300, 300);
        const core::IGestureEditorFactory& factory = core::gestureEditorFactory();
        presenters.push_back(factory.createGestureTrajectoryPresenter(
            std::make_unique<TrajectoryViewAdapter>(view), gesture.getTrajectoryValue(),
            gesture.getMotionValue(), gesture.getStereoWidthValue()));
        presenters.push_back(factory.createTrajectoryFramePresenter(
            std::make_unique<TrajectoryFrameAdapter>(view), roomModel.room.getWidthValue(),
            roomModel.room.getDepthValue()));
        auto clockOwner = std::make_unique<FakeClock>();
        // The state is fetched before the clock is moved into the presenter; sharing it is what
        // lets a test tick a clock it no longer owns.
        clock = clockOwner->state();
        presenters.push_back(factory.createTrajectoryEditEnablePresenter(
            std::make_unique<TrajectoryEditableAdapter>(view), std::move(clockOwner), player));
    }

    // Removes the presenters in reverse order of creation, which the vector's own destructor does
    // not promise.
    ~TopViewFixture() {
        while (!presenters.empty())
            presenters.pop_back();
    }

    std::vector<core::TrajectoryNode> model() const { return gesture.getTrajectoryValue().get(); }
    // Uses the view's copy of the nodes, so during a drag it gives the dragged position; an index
    // out of range throws.
    juce::Point<float> pixelOf(std::size_t node) const {
        return view.toPixel(view.getNodes().at(node).position);
    }

    PresenterTestRoom roomModel;
    core::Gesture& gesture = roomModel.add("Path", 60);
    FakeSamplePlayer player;
    TrajectoryComponent view{core::modelFactory()};
    std::shared_ptr<FakeClock::State> clock;
    std::vector<std::unique_ptr<core::IPresenter>> presenters;
};

} // namespace tk::qel::test
