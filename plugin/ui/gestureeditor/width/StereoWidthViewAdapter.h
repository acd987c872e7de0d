/*
 * Translates between the presenter's width nodes and the curve component's points, one for one and
 * in order, time to x and width to y. Nothing is cached: a read builds a new list from the
 * component, and a write replaces its whole curve. Listeners are kept by the relay, which is tied
 * to the same component.
 */
#pragma once

#include <vector>

#include "core/presenters/gestureeditor/width/IStereoWidthView.h"
#include "plugin/ui/gestureeditor/CurveEditRelay.h"
#include "plugin/ui/gestureeditor/width/StereoWidthComponent.h"

namespace tk::qel {

// The stereo-width editor as the stereo-width presenter's view, in
// normalised widths (time = x, width = y, -1..1); the end of an edit reaches
// every listener. [message thread]
class StereoWidthViewAdapter final : public core::IStereoWidthView {
public:
    explicit StereoWidthViewAdapter(StereoWidthComponent& view)
        : view_(view)
        , relay_(view, &core::IStereoWidthView::Listener::stereoWidthEditEnded) {}

    std::vector<core::WidthNode> getNormalizedStereoWidth() const override {
        std::vector<core::WidthNode> nodes;
        nodes.reserve(view_.getPoints().size());
        for (const auto& p : view_.getPoints())
            nodes.push_back({p.x, p.y});
        return nodes;
    }
    void setNormalizedStereoWidth(const std::vector<core::WidthNode>& nodes) override {
        std::vector<juce::Point<float>> points;
        points.reserve(nodes.size());
        for (const auto& n : nodes)
            points.emplace_back(n.time, n.width);
        // The component clamps widths to -1..1 and replaces fewer than two points, so a read may
        // differ from the last write: an empty list comes back as (0, 0), (1, 0).
        view_.setPoints(points);
    }
    void addListener(core::IStereoWidthView::Listener* listener) override { relay_.add(listener); }
    void removeListener(core::IStereoWidthView::Listener* listener) override {
        relay_.remove(listener);
    }

private:
    // Not owned; it must outlive the adapter, which goes through it on each read and write.
    StereoWidthComponent& view_;
    CurveEditRelay<core::IStereoWidthView::Listener> relay_;
};

} // namespace tk::qel
