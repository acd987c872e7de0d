#pragma once

#include "plugin/ui/gestureeditor/MarkerColorAdapter.h"
#include "plugin/ui/gestureeditor/trajectory/TrajectoryComponent.h"

namespace tk::qel {

// The top view's playhead in the gesture's colour. [message thread]
class PlayheadColorAdapter final : public MarkerColorAdapter {
public:
    explicit PlayheadColorAdapter(TrajectoryComponent& view)
        : MarkerColorAdapter(view, view.getPlayhead()) {}
};

} // namespace tk::qel
