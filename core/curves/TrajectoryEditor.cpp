/*
 * Keeps the handles of a node list in step with its nodes: an edit changes a node or handle, then
 * derives default handles again on the spans it touched. The customised flags decide what a move
 * does, as a customised handle is carried along by the node's offset while a default one is
 * recomputed. Appending and removing override those flags for the handles that face a newly made
 * span.
 */
#include "core/curves/TrajectoryEditor.h"

#include <cmath>

namespace tk::qel::core {
namespace {

// The fractions of a span at which default handles sit, in single precision.
constexpr float kOneThird = 0.33333334f;
// Measured from the earlier node, this is one third of the way back from the later one: between x
// = 0 and x = 9 the handles sit at 3 and 6.
constexpr float kTwoThirds = 0.6666667f;

// The ground point `fraction` of the way from a to b: a + (b - a) × fraction
// on x and z, each one fused multiply-add (the handles feed the raster, whose
// bits name cache files), y = 0.
TrajectoryPoint groundPointBetween(const TrajectoryPoint& a, const TrajectoryPoint& b,
                                   float fraction) {
    // std::fma rounds once where a separate multiply and add round twice, so rewriting this can
    // change the last bits of a handle.
    return {std::fma(b.x - a.x, fraction, a.x), 0.0f, std::fma(b.z - a.z, fraction, a.z)};
}

TrajectoryPoint groundPoint(const TrajectoryPoint& p) {
    return {p.x, 0.0f, p.z};
}

TrajectoryPoint& handleOf(TrajectoryNode& node, HandleSide side) {
    return side == HandleSide::Out ? node.handleOut : node.handleIn;
}

// Pairs with handleOf: whoever writes a handle through one must set its flag through the other, or
// moveNode will treat it wrongly.
bool& customisedFlagOf(TrajectoryNode& node, HandleSide side) {
    return side == HandleSide::Out ? node.handleOutCustomised : node.handleInCustomised;
}

void shiftOnGround(TrajectoryPoint& point, float dx, float dz) {
    point.x += dx;
    point.z += dz;
}

} // namespace

void TrajectoryEditor::appendNode(std::vector<TrajectoryNode>& nodes,
                                  const TrajectoryPoint& point) const {
    TrajectoryNode node{point, groundPoint(point), groundPoint(point), false, false};
    if (!nodes.empty()) {
        // This reference is used only before push_back, which may reallocate the list and leave it
        // dangling.
        TrajectoryNode& last = nodes.back();
        last.handleOut = groundPointBetween(last.position, point, kOneThird);
        last.handleOutCustomised = false;
        node.handleIn = groundPointBetween(last.position, point, kTwoThirds);
    }
    nodes.push_back(node);
}

void TrajectoryEditor::removeNode(std::vector<TrajectoryNode>& nodes, std::size_t index) const {
    if (index >= nodes.size())
        return;
    nodes.erase(nodes.begin() + static_cast<std::ptrdiff_t>(index));
    // After the erase, index names the node that followed the removed one. When an end was removed
    // there is no new span, and the remaining handles stay as they were.
    if (index == 0 || index >= nodes.size())
        return;
    // The new span from P to N gets the handles a fresh append would give it.
    TrajectoryNode& previous = nodes[index - 1];
    TrajectoryNode& next = nodes[index];
    previous.handleOut = groundPointBetween(previous.position, next.position, kOneThird);
    next.handleIn = groundPointBetween(previous.position, next.position, kTwoThirds);
    previous.handleOutCustomised = false;
    next.handleInCustomised = false;
}

void TrajectoryEditor::moveNode(std::vector<TrajectoryNode>& nodes, std::size_t index,
                                const TrajectoryPoint& point) const {
    if (index >= nodes.size())
        return;
    TrajectoryNode& node = nodes[index];
    // The offset must be taken before the position is overwritten, or it would be zero and
    // customised handles would stay behind.
    const float dx = point.x - node.position.x;
    const float dz = point.z - node.position.z;
    node.position.x = point.x;
    node.position.z = point.z;
    if (node.handleInCustomised)
        shiftOnGround(node.handleIn, dx, dz);
    if (node.handleOutCustomised)
        shiftOnGround(node.handleOut, dx, dz);

    // Runs after the position is written, because defaultHandle reads it. With neighbours at x = 0
    // and x = 9 and the node moved to 6, the four default handles along the path become 2, 4, 7
    // and 8.
    if (hasHandle(nodes, index, HandleSide::In)) {
        if (!node.handleInCustomised)
            node.handleIn = defaultHandle(nodes, index, HandleSide::In);
        if (!nodes[index - 1].handleOutCustomised)
            nodes[index - 1].handleOut = defaultHandle(nodes, index - 1, HandleSide::Out);
    }
    if (hasHandle(nodes, index, HandleSide::Out)) {
        if (!node.handleOutCustomised)
            node.handleOut = defaultHandle(nodes, index, HandleSide::Out);
        if (!nodes[index + 1].handleInCustomised)
            nodes[index + 1].handleIn = defaultHandle(nodes, index + 1, HandleSide::In);
    }
}

void TrajectoryEditor::moveHandle(std::vector<TrajectoryNode>& nodes, std::size_t index,
                                  HandleSide side, const TrajectoryPoint& point) const {
    if (index >= nodes.size())
        return;
    handleOf(nodes[index], side) = groundPoint(point);
    customisedFlagOf(nodes[index], side) = true;
}

void TrajectoryEditor::resetHandle(std::vector<TrajectoryNode>& nodes, std::size_t index,
                                   HandleSide side) const {
    if (index >= nodes.size())
        return;
    handleOf(nodes[index], side) = defaultHandle(nodes, index, side);
    customisedFlagOf(nodes[index], side) = false;
}

bool TrajectoryEditor::hasHandle(const std::vector<TrajectoryNode>& nodes, std::size_t index,
                                 HandleSide side) const {
    if (index >= nodes.size())
        return false;
    // A list of one node has neither handle.
    return side == HandleSide::Out ? index + 1 < nodes.size() : index != 0;
}

TrajectoryPoint TrajectoryEditor::defaultHandle(const std::vector<TrajectoryNode>& nodes,
                                                std::size_t index, HandleSide side) const {
    if (index >= nodes.size())
        return {};
    const TrajectoryPoint& position = nodes[index].position;
    if (!hasHandle(nodes, index, side))
        return groundPoint(position);
    // hasHandle has confirmed the neighbour, so neither index + 1 nor index - 1 can leave the
    // list.
    const std::size_t neighbour = side == HandleSide::Out ? index + 1 : index - 1;
    // Measured from the node itself for both sides, so an in handle from here can differ in its
    // last bits from the two-thirds one that appendNode writes.
    return groundPointBetween(position, nodes[neighbour].position, kOneThird);
}

} // namespace tk::qel::core
