#pragma once

#include "plugin/ui/gestureeditor/MarkerColorAdapter.h"
#include "plugin/ui/gestureeditor/trajectory/ElevationComponent.h"

namespace tk::qel {

// The side view's playhead in the gesture's colour. [message thread]
class ElevationPlayheadColorAdapter final : public MarkerColorAdapter {
public:
    explicit ElevationPlayheadColorAdapter(ElevationComponent& view)
        : MarkerColorAdapter(view, view.getPlayhead()) {}
};

} // namespace tk::qel
