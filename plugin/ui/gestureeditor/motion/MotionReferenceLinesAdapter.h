#pragma once

#include <vector>

#include "core/presenters/gestureeditor/motion/IMotionReferenceLines.h"
#include "plugin/ui/gestureeditor/motion/MotionComponent.h"

namespace tk::qel {

// The path fraction of every trajectory node as a numbered guide in the
// motion editor. [message thread]
class MotionReferenceLinesAdapter final : public core::IMotionReferenceLines {
public:
    explicit MotionReferenceLinesAdapter(MotionComponent& view)
        : view_(view) {}

    void setReferenceLines(const std::vector<float>& pathRatios) override {
        view_.setReferenceLines(pathRatios);
    }

private:
    MotionComponent& view_;
};

} // namespace tk::qel
