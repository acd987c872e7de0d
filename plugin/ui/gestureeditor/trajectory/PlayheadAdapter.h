#pragma once

#include "plugin/ui/gestureeditor/MarkerPlayheadAdapter.h"
#include "plugin/ui/gestureeditor/trajectory/TrajectoryComponent.h"

namespace tk::qel {

// The top view's playhead dot. [message thread]
class PlayheadAdapter final : public MarkerPlayheadAdapter {
public:
    explicit PlayheadAdapter(TrajectoryComponent& view)
        : MarkerPlayheadAdapter(view, view.getPlayhead()) {}
};

} // namespace tk::qel
