/*
 * Converts a width curve between the model's degrees and the view's -1..1, in both directions. A
 * finished edit goes to the model or, when too short, is replaced in the view by the model's
 * curve.
 */
#include "core/presenters/gestureeditor/width/GestureStereoWidthPresenter.h"

#include <algorithm>
#include <utility>

namespace tk::qel::core {
namespace {

constexpr float kMaxWidthDegrees = 180.0f;

std::vector<WidthNode> normalized(std::vector<WidthNode> nodes) {
    for (WidthNode& node : nodes)
        node.width = std::clamp(node.width / kMaxWidthDegrees, -1.0f, 1.0f);
    return nodes;
}

// In-range widths are scaled, so 0.5 becomes 90; others are set to the edge, so 1.2 becomes 180,
// not 216. NaN fails both tests and stays NaN.
std::vector<WidthNode> inDegrees(std::vector<WidthNode> nodes) {
    for (WidthNode& node : nodes) {
        if (node.width < -1.0f)
            node.width = -kMaxWidthDegrees;
        else if (node.width > 1.0f)
            node.width = kMaxWidthDegrees;
        else
            node.width *= kMaxWidthDegrees;
    }
    return nodes;
}

} // namespace

GestureStereoWidthPresenter::GestureStereoWidthPresenter(
    std::unique_ptr<IStereoWidthView> view, IValue<std::vector<WidthNode>>& stereoWidth)
    : view_(std::move(view))
    , stereoWidth_(stereoWidth) {
    subscriptions_.add(*view_, this);
    subscriptions_.add(stereoWidth_, this);
    view_->setNormalizedStereoWidth(normalized(stereoWidth_.get()));
}

void GestureStereoWidthPresenter::stereoWidthEditEnded() {
    std::vector<WidthNode> edited = view_->getNormalizedStereoWidth();
    if (edited.size() >= 2)
        stereoWidth_.set(inDegrees(std::move(edited)));
    else
        view_->setNormalizedStereoWidth(normalized(stereoWidth_.get()));
}

void GestureStereoWidthPresenter::valueChanged(std::vector<WidthNode> nodes) {
    std::vector<WidthNode> shown = normalized(std::move(nodes));
    // If 180 degrees arrives while the view holds 1.2, the normalised 1 differs and replaces it;
    // an equal curve is not set again.
    if (view_->getNormalizedStereoWidth() != shown)
        view_->setNormalizedStereoWidth(shown);
}

} // namespace tk::qel::core
