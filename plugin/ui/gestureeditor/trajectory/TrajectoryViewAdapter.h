#pragma once

#include <vector>

#include "core/presenters/gestureeditor/trajectory/ITrajectoryView.h"
#include "core/values/Subscriptions.h"
#include "plugin/ui/adapters/AdapterListeners.h"
#include "plugin/ui/gestureeditor/trajectory/TrajectoryComponent.h"

namespace tk::qel {

// The top view as the trajectory presenter's view: the view's node copy in
// and out, and the end of every edit that changed it. Registers with the
// view while it lives. [message thread]
class TrajectoryViewAdapter final : public core::ITrajectoryView,
                                    private TrajectoryComponent::Listener {
public:
    explicit TrajectoryViewAdapter(TrajectoryComponent& view);
    TrajectoryViewAdapter(const TrajectoryViewAdapter&) = delete;
    TrajectoryViewAdapter& operator=(const TrajectoryViewAdapter&) = delete;

    std::vector<core::TrajectoryNode> getTrajectory() const override;
    // Replaces the view's copy and lets the session drop a drag or a
    // selection the new list does not have; announces nothing.
    void setTrajectory(const std::vector<core::TrajectoryNode>& nodes) override;
    void addListener(core::ITrajectoryView::Listener* listener) override;
    void removeListener(core::ITrajectoryView::Listener* listener) override;

private:
    void trajectoryChanged(TrajectoryComponent*) override {}
    void trajectoryEditEnded(TrajectoryComponent*) override;

    TrajectoryComponent& view_;
    AdapterListeners<core::ITrajectoryView::Listener> listeners_;
    // Last, so that it unregisters before the listeners go.
    core::Subscriptions subscriptions_;
};

} // namespace tk::qel
