/*
 * Finds what lies under a pixel by converting stored positions to pixels through the viewport and
 * comparing distances there, so the pick radii stay the same on screen at any scale. It owns an
 * editor only to ask which handles a node has.
 */
#include "core/curves/TrajectoryHitTester.h"

#include "core/factory/IModelFactory.h"

namespace tk::qel::core {
namespace {

// Pick radii in view pixels, inclusive.
constexpr float kNodeRadius = 9.0f;
constexpr float kHandleRadius = 8.0f;

} // namespace

TrajectoryHitTester::TrajectoryHitTester(const INormalizedViewport& normalizedViewport,
                                         const IModelFactory& factory)
    : viewport_(normalizedViewport)
    , editor_(factory.createTrajectoryEditor()) {}

TrajectoryHitTester::~TrajectoryHitTester() = default;

std::optional<std::size_t> TrajectoryHitTester::nodeAt(const std::vector<TrajectoryNode>& nodes,
                                                       const Point2D& point) const {
    // k runs one above the index, so the unsigned count stops at 0 without wrapping and an empty
    // list skips the loop.
    for (std::size_t k = nodes.size(); k > 0; --k)
        if (point.getDistanceFrom(viewport_.toPixel(nodes[k - 1].position)) <= kNodeRadius)
            return k - 1;
    return std::nullopt;
}

std::optional<HandleSide> TrajectoryHitTester::handleAt(const std::vector<TrajectoryNode>& nodes,
                                                        std::size_t index,
                                                        const Point2D& point) const {
    if (index >= nodes.size())
        return std::nullopt;
    const TrajectoryNode& node = nodes[index];
    // End nodes store both handles as well, so distance alone could pick one that the node does
    // not have.
    if (editor_->hasHandle(nodes, index, HandleSide::Out) &&
        point.getDistanceFrom(viewport_.toPixel(node.handleOut)) <= kHandleRadius)
        return HandleSide::Out;
    if (editor_->hasHandle(nodes, index, HandleSide::In) &&
        point.getDistanceFrom(viewport_.toPixel(node.handleIn)) <= kHandleRadius)
        return HandleSide::In;
    return std::nullopt;
}

} // namespace tk::qel::core
