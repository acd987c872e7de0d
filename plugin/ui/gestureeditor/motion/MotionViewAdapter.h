#pragma once

#include <vector>

#include "core/presenters/gestureeditor/motion/IMotionView.h"
#include "plugin/ui/gestureeditor/CurveEditRelay.h"
#include "plugin/ui/gestureeditor/motion/MotionComponent.h"

namespace tk::qel {

// The motion editor as the motion presenter's view: points are motion nodes
// (time = x, position = y); the end of an edit reaches every listener.
// [message thread]
class MotionViewAdapter final : public core::IMotionView {
public:
    explicit MotionViewAdapter(MotionComponent& view)
        : view_(view)
        , relay_(view, &core::IMotionView::Listener::motionEditEnded) {}

    std::vector<core::MotionNode> getMotion() const override {
        std::vector<core::MotionNode> nodes;
        nodes.reserve(view_.getPoints().size());
        for (const auto& p : view_.getPoints())
            nodes.push_back({p.x, p.y});
        return nodes;
    }
    void setMotion(const std::vector<core::MotionNode>& nodes) override {
        std::vector<juce::Point<float>> points;
        points.reserve(nodes.size());
        for (const auto& n : nodes)
            points.emplace_back(n.time, n.position);
        view_.setPoints(points);
    }
    void addListener(core::IMotionView::Listener* listener) override { relay_.add(listener); }
    void removeListener(core::IMotionView::Listener* listener) override { relay_.remove(listener); }

private:
    MotionComponent& view_;
    CurveEditRelay<core::IMotionView::Listener> relay_;
};

} // namespace tk::qel
