#pragma once

#include "plugin/ui/gestureeditor/MarkerPlayheadAdapter.h"
#include "plugin/ui/gestureeditor/trajectory/ElevationComponent.h"

namespace tk::qel {

// The side view's playhead dot. [message thread]
class ElevationPlayheadAdapter final : public MarkerPlayheadAdapter {
public:
    explicit ElevationPlayheadAdapter(ElevationComponent& view)
        : MarkerPlayheadAdapter(view, view.getPlayhead()) {}
};

} // namespace tk::qel
