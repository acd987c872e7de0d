#pragma once

#include <vector>

#include <juce_gui_basics/juce_gui_basics.h>

#include "core/curves/TrajectoryNode.h"

namespace tk::qel {

// A gesture's path seen from above, drawn small in a dark well: x to the
// right, z downwards (the front of the room at the top); the height is not
// shown. Fewer than two nodes show the empty well. [message thread]
class TrajectoryThumbnailComponent : public juce::Component, public juce::SettableTooltipClient {
public:
    // Replaces the nodes and repaints when they differ.
    void setNodes(const std::vector<core::TrajectoryNode>& nodes);
    const std::vector<core::TrajectoryNode>& getNodes() const noexcept { return nodes_; }

    void paint(juce::Graphics& g) override;

private:
    std::vector<core::TrajectoryNode> nodes_;
};

} // namespace tk::qel
