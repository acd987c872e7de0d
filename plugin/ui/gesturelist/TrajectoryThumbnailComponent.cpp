/*
 * Strokes a gesture's x/z path as one Bézier curve over a rounded well, recomputing it from the
 * stored nodes and current size on each paint.
 */
#include "plugin/ui/gesturelist/TrajectoryThumbnailComponent.h"

#include <algorithm>

#include "plugin/ui/editor/InsetBounds.h"
#include "plugin/ui/editor/Style.h"

namespace tk::qel {

void TrajectoryThumbnailComponent::setNodes(const std::vector<core::TrajectoryNode>& nodes) {
    if (nodes == nodes_)
        return;
    nodes_ = nodes;
    repaint();
}

void TrajectoryThumbnailComponent::paint(juce::Graphics& g) {
    const auto well = insetBounds(*this);
    g.setColour(juce::Colour(style::insetWell));
    g.fillRoundedRectangle(well, 4.0f);
    g.setColour(juce::Colour(style::panelBorder));
    g.drawRoundedRectangle(well, 4.0f, 1.0f);
    if (nodes_.size() < 2)
        return;

    const float e = static_cast<float>(std::max(getWidth() - 4, 0));
    const float f = static_cast<float>(std::max(getHeight() - 4, 0));
    // One radius for both axes keeps the shape undistorted: at 104 by 54, e = 100, f = 50, r = 25
    // and the centre is (52, 27), so x = 1 lands at 77.
    const float r = std::min(e, f) / 2.0f;
    const float cx = e / 2.0f + 2.0f;
    const float cy = f / 2.0f + 2.0f;
    const auto at = [&](const core::TrajectoryPoint& p) {
        return juce::Point<float>(cx + p.x * r, cy + p.z * r);
    };

    juce::Path path;
    path.startNewSubPath(at(nodes_.front().position));
    // Handles are mapped like positions, as absolute points rather than offsets from their node.
    // The first handleIn and last handleOut are unused.
    for (std::size_t k = 1; k < nodes_.size(); ++k)
        path.cubicTo(at(nodes_[k - 1].handleOut), at(nodes_[k].handleIn), at(nodes_[k].position));
    g.setColour(juce::Colour(style::waveformCyan));
    g.strokePath(path, juce::PathStrokeType(1.5f, juce::PathStrokeType::mitered,
                                            juce::PathStrokeType::butt));
}

} // namespace tk::qel
