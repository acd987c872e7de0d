#pragma once

#include "core/views/IEnableable.h"
#include "plugin/ui/gestureeditor/trajectory/TrajectoryComponent.h"

namespace tk::qel {

// Editing in the top view allowed or refused: the clear button follows, and
// the session, when disabled, commits an edit in progress. [message thread]
class TrajectoryEditableAdapter final : public core::IEnableable {
public:
    explicit TrajectoryEditableAdapter(TrajectoryComponent& view)
        : view_(view) {}

    void setEnabled(bool enabled) override {
        view_.getClearButton().setEnabled(enabled);
        view_.apply(view_.getSession().setEditable(enabled));
    }

private:
    TrajectoryComponent& view_;
};

} // namespace tk::qel
