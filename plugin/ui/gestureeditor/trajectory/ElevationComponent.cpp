/*
 * Shows nodes by x and height and lets the mouse move or remove them. geometry() derives the pixel
 * mapping from the current size and frame width on each call, and painting, hit testing and
 * dragging all go through it. A drag runs from mouseDown through mouseDrag to mouseUp, sharing
 * dragged_ and dirty_; listeners hear of it once, at the end, and only if a drag event changed a
 * node. z is never edited here, but is needed to recompute handles.
 */
#include "plugin/ui/gestureeditor/trajectory/ElevationComponent.h"

#include <algorithm>

#include "plugin/ui/editor/Style.h"
#include "plugin/ui/gestureeditor/NodeCircle.h"
#include "plugin/ui/gestureeditor/trajectory/DimensionLabel.h"
#include "plugin/ui/gestureeditor/trajectory/DummyHead.h"
#include "plugin/ui/gestureeditor/trajectory/NodeLabel.h"

namespace tk::qel {

namespace {
// Twice this is the 11 taken from the height in geometry() and paint(), so they must change
// together. It leaves room for a node at either limit: radius 4.5 plus half of its 1.5 outline.
constexpr float kMargin = 5.5f;
constexpr float kElevationHitRadius = 8.5f;
constexpr float kNodeDiameter = 9.0f;

// A point a third of the way from `from` towards `to`.
void third(float fromX, float fromZ, float toX, float toZ, float& x, float& z) {
    x = fromX + (toX - fromX) / 3.0f;
    z = fromZ + (toZ - fromZ) / 3.0f;
}
} // namespace

void ElevationComponent::addListener(Listener* listener) {
    listeners_.add(listener);
}

void ElevationComponent::removeListener(Listener* listener) {
    listeners_.remove(listener);
}

void ElevationComponent::notifyEditEnded() {
    listeners_.call([this](Listener& l) { l.elevationEditEnded(this); });
}

void ElevationComponent::setNodes(std::vector<Node> nodes) {
    nodes_ = std::move(nodes);
    // The old index may not fit the new list, and edits to the replaced nodes must not be reported
    // later.
    dragged_ = -1;
    dirty_ = false;
    repaint();
}

void ElevationComponent::setEditable(bool editable) {
    if (editable == editable_)
        return;
    editable_ = editable;
    if (!editable) {
        dragged_ = -1;
        if (dirty_) {
            // Cleared before the call, so that a listener calling back into the view cannot
            // trigger a second report.
            dirty_ = false;
            notifyEditEnded();
        }
    }
    repaint();
}

void ElevationComponent::setFrameWidth(float width) {
    frameWidth_ = width;
    repaint();
}

void ElevationComponent::setRoomHeight(float metres) {
    roomHeight_ = metres;
    repaint();
}

ElevationComponent::Geometry ElevationComponent::geometry() const {
    Geometry g{};
    g.width = static_cast<float>(std::max(getWidth(), 0));
    g.halfRange = static_cast<float>(std::max(getHeight() - 11, 0)) / 2.0f;
    // A narrower frame is centred: width 300 with frame 200 gives left 50 and halfWidth 100, so x
    // = -1 falls at 50 and x = +1 at 250. An unknown or wider frame uses the full width.
    if (frameWidth_ > 0.0f && frameWidth_ < g.width) {
        g.left = (g.width - frameWidth_) / 2.0f;
        g.halfWidth = frameWidth_ / 2.0f;
        g.axisWidth = frameWidth_;
    } else {
        g.left = 0.0f;
        g.halfWidth = g.width / 2.0f;
        g.axisWidth = g.width;
    }
    g.centreY = kMargin + g.halfRange;
    return g;
}

juce::Point<float> ElevationComponent::nodePixel(const Node& node) const {
    const auto g = geometry();
    // Pixel y grows downwards, hence the minus. In a view 111 px high, halfRange is 50 and centreY
    // 55.5, so height +1 lies at 5.5 and -1 at 105.5.
    return {g.width / 2.0f + g.halfWidth * node.x, g.centreY - g.halfRange * node.height};
}

void ElevationComponent::mouseDown(const juce::MouseEvent& event) {
    if (!editable_ || nodes_.empty())
        return;
    std::size_t hit = 0;
    // Nodes are tried in path order, so the lowest index wins where circles overlap.
    while (hit < nodes_.size() &&
           nodePixel(nodes_[hit]).getDistanceFrom(event.position) > kElevationHitRadius)
        ++hit;
    if (hit == nodes_.size())
        return;
    if (event.mods.isShiftDown()) {
        if (hit > 0 && hit + 1 < nodes_.size()) {
            // Join the neighbours with a straight span.
            auto& previous = nodes_[hit - 1];
            auto& next = nodes_[hit + 1];
            // Both facing handles go to the thirds of the new span: with the neighbours at x = 0
            // and 0.9, outX becomes 0.3 and inX 0.6.
            third(previous.x, previous.z, next.x, next.z, previous.outX, previous.outZ);
            third(next.x, next.z, previous.x, previous.z, next.inX, next.inZ);
            previous.outCustomised = false;
            next.inCustomised = false;
        }
        // Erasing shifts the later nodes, so it must follow the use of `next`. An end node has no
        // span to rejoin and is simply dropped.
        nodes_.erase(nodes_.begin() + static_cast<std::ptrdiff_t>(hit));
        notifyEditEnded();
    } else {
        dragged_ = static_cast<int>(hit);
    }
    repaint();
}

// Puts the automatic handles on both spans touching the node back at a third of their span, the
// neighbours' facing handles included. Customised handles are left alone.
void ElevationComponent::followNeighbours(std::size_t index) {
    auto& node = nodes_[index];
    if (index > 0) {
        auto& previous = nodes_[index - 1];
        if (!node.inCustomised)
            third(node.x, node.z, previous.x, previous.z, node.inX, node.inZ);
        if (!previous.outCustomised)
            third(previous.x, previous.z, node.x, node.z, previous.outX, previous.outZ);
    }
    if (index + 1 < nodes_.size()) {
        auto& next = nodes_[index + 1];
        if (!node.outCustomised)
            third(node.x, node.z, next.x, next.z, node.outX, node.outZ);
        if (!next.inCustomised)
            third(next.x, next.z, node.x, node.z, next.inX, next.inZ);
    }
}

void ElevationComponent::mouseDrag(const juce::MouseEvent& event) {
    if (!editable_ || dragged_ < 0 || dragged_ >= static_cast<int>(nodes_.size()))
        return;
    const auto g = geometry();
    const auto index = static_cast<std::size_t>(dragged_);
    auto& node = nodes_[index];
    const float x = g.halfWidth > 0.0f
                        ? std::clamp((event.position.x - g.width / 2.0f) / g.halfWidth, -1.0f, 1.0f)
                        : 0.0f;
    // Taken before node.x is overwritten and from the clamped x, so customised handles keep their
    // offset and stop when the node does: a move from 0.2 to 0.5 takes inX from 0.1 to 0.4.
    const float dx = x - node.x;
    node.x = x;
    if (node.inCustomised)
        node.inX += dx;
    if (node.outCustomised)
        node.outX += dx;
    // Needs the new x. The height can follow later because no handle depends on it.
    followNeighbours(index);
    node.height = g.halfRange > 0.0f
                      ? std::clamp((g.centreY - event.position.y) / g.halfRange, -1.0f, 1.0f)
                      : 0.0f;
    dirty_ = true;
    repaint();
}

void ElevationComponent::mouseUp(const juce::MouseEvent&) {
    if (!editable_)
        return;
    dragged_ = -1;
    repaint();
    if (dirty_) {
        dirty_ = false;
        notifyEditEnded();
    }
}

void ElevationComponent::paint(juce::Graphics& g) {
    const auto geo = geometry();
    g.setColour(juce::Colour(style::guide));
    g.drawLine(geo.left, geo.centreY, geo.left + geo.axisWidth, geo.centreY, 1.0f);

    if (roomHeight_ > 0.0f)
        drawLeftDimensionLabel(
            g,
            {geo.left, kMargin, geo.axisWidth, static_cast<float>(std::max(getHeight() - 11, 0))},
            roomHeight_);

    const juce::Point<float> centre(geo.width / 2.0f, geo.centreY);
    // The ears come first so that the filled head, 8 px to each side, hides their inner halves.
    drawEars(g, centre);
    juce::Path head;
    head.addEllipse(centre.x - 8.0f, centre.y - 11.0f, 16.0f, 22.0f);
    fillAndOutline(g, head);

    // Declared outside the branch because the playhead below measures its position along this same
    // line.
    juce::Path line;
    if (nodes_.size() >= 2) {
        line.startNewSubPath(nodePixel(nodes_[0]));
        for (std::size_t i = 1; i < nodes_.size(); ++i)
            line.lineTo(nodePixel(nodes_[i]));
        g.setColour(juce::Colour(style::curve));
        g.strokePath(line, juce::PathStrokeType(1.6f));
    }

    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        const auto pixel = nodePixel(nodes_[i]);
        paintNodeCircle(g, pixel, kNodeDiameter, 1.5f, static_cast<int>(i) == dragged_);
        drawNodeLabel(g, pixel, kNodeDiameter * 0.5f, static_cast<int>(i) + 1);
    }

    // With a single node the line is empty, so the dot sits on that node.
    if (playhead_.visible && !nodes_.empty())
        paintPlayheadDot(
            g, nodes_.size() < 2 ? nodePixel(nodes_[0]) : pointAlongPath(line, playhead_.position),
            playhead_.colour);
}

} // namespace tk::qel
