#pragma once

#include <vector>

#include "core/presenters/gestureeditor/trajectory/ITrajectoryView.h"
#include "core/values/Subscriptions.h"
#include "plugin/ui/adapters/AdapterListeners.h"
#include "plugin/ui/gestureeditor/trajectory/ElevationComponent.h"

namespace tk::qel {

// The side view as a trajectory presenter's view: converts between the
// model's nodes and the view's own form (the height is the position's y;
// handles handed back lie at height 0) and reports the end of every edit.
// Registers with the view while it lives. [message thread]
class ElevationViewAdapter final : public core::ITrajectoryView,
                                   private ElevationComponent::Listener {
public:
    explicit ElevationViewAdapter(ElevationComponent& view);
    ElevationViewAdapter(const ElevationViewAdapter&) = delete;
    ElevationViewAdapter& operator=(const ElevationViewAdapter&) = delete;

    std::vector<core::TrajectoryNode> getTrajectory() const override;
    void setTrajectory(const std::vector<core::TrajectoryNode>& nodes) override;
    void addListener(core::ITrajectoryView::Listener* listener) override;
    void removeListener(core::ITrajectoryView::Listener* listener) override;

private:
    void elevationEditEnded(ElevationComponent*) override;

    ElevationComponent& view_;
    AdapterListeners<core::ITrajectoryView::Listener> listeners_;
    // Last, so that it unregisters before the listeners go.
    core::Subscriptions subscriptions_;
};

} // namespace tk::qel
