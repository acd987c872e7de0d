#pragma once

#include <memory>
#include <vector>

#include "core/curves/TrajectoryNode.h"
#include "core/presenters/gestureeditor/motion/IMotionReferenceLines.h"
#include "core/values/IPresenter.h"
#include "core/values/IValue.h"
#include "core/values/Subscriptions.h"

namespace tk::qel::core {

// Draws a guide in the motion editor at the path fraction where each
// trajectory node lies, following the trajectory. [message thread]
class MotionReferenceLinesPresenter final : public IPresenter,
                                            public IValue<std::vector<TrajectoryNode>>::Listener {
public:
    // Registers with the trajectory and pushes.
    MotionReferenceLinesPresenter(std::unique_ptr<IMotionReferenceLines> view,
                                  IValue<std::vector<TrajectoryNode>>& trajectory);

    MotionReferenceLinesPresenter(const MotionReferenceLinesPresenter&) = delete;
    MotionReferenceLinesPresenter& operator=(const MotionReferenceLinesPresenter&) = delete;

    void valueChanged(std::vector<TrajectoryNode> nodes) override;

private:
    std::unique_ptr<IMotionReferenceLines> view_;
    IValue<std::vector<TrajectoryNode>>& trajectory_;
    // Last, so that it unregisters before any other member goes.
    Subscriptions subscriptions_;
};

} // namespace tk::qel::core
