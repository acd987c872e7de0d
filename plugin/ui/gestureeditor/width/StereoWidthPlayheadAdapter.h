#pragma once

#include "plugin/ui/gestureeditor/MarkerPlayheadAdapter.h"
#include "plugin/ui/gestureeditor/width/StereoWidthComponent.h"

namespace tk::qel {

// The stereo-width editor's playhead line. [message thread]
class StereoWidthPlayheadAdapter final : public MarkerPlayheadAdapter {
public:
    explicit StereoWidthPlayheadAdapter(StereoWidthComponent& view)
        : MarkerPlayheadAdapter(view, view.getPlayhead()) {}
};

} // namespace tk::qel
