#pragma once

#include <memory>
#include <vector>

#include "core/curves/MotionNode.h"
#include "core/presenters/gestureeditor/motion/IMotionView.h"
#include "core/values/IPresenter.h"
#include "core/values/IValue.h"
#include "core/values/Subscriptions.h"

namespace tk::qel::core {

// Carries a gesture's motion curve between the model and the motion editor
// and commits the editor's edits. An edit that leaves fewer than two nodes
// is refused: the editor gets the model's curve back and the model stays as
// it was. A new curve reaches the editor unless it already shows exactly
// that curve. [message thread]
class GestureMotionPresenter final : public IPresenter,
                                     public IMotionView::Listener,
                                     public IValue<std::vector<MotionNode>>::Listener {
public:
    // Registers with the view, then with the motion, and shows the curve.
    GestureMotionPresenter(std::unique_ptr<IMotionView> view,
                           IValue<std::vector<MotionNode>>& motion);

    GestureMotionPresenter(const GestureMotionPresenter&) = delete;
    GestureMotionPresenter& operator=(const GestureMotionPresenter&) = delete;

    void motionEditEnded() override;
    void valueChanged(std::vector<MotionNode> nodes) override;

private:
    std::unique_ptr<IMotionView> view_;
    IValue<std::vector<MotionNode>>& motion_;
    // Last, so that it unregisters before any other member goes.
    Subscriptions subscriptions_;
};

} // namespace tk::qel::core
