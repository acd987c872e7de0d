#pragma once

#include "core/presenters/gestureeditor/width/IStereoWidthAxis.h"
#include "plugin/ui/gestureeditor/width/StereoWidthComponent.h"

namespace tk::qel {

// The duration on the stereo-width editor's time axis. [message thread]
class StereoWidthAxisAdapter final : public core::IStereoWidthAxis {
public:
    explicit StereoWidthAxisAdapter(StereoWidthComponent& view)
        : view_(view) {}

    void setDuration(float seconds) override { view_.setDuration(seconds); }

private:
    StereoWidthComponent& view_;
};

} // namespace tk::qel
