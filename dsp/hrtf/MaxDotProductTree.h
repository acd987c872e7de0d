#pragma once

#include <array>
#include <cstddef>
#include <vector>

namespace tk::dsp {

// Finds, among fixed points, the one with the largest dot product with a query
// vector, returning exactly what a linear scan returns: the largest
// q·p = qx·px + qy·py + qz·pz evaluated in double in that order, the lowest
// index among equal values (the scan starts at point 0 and keeps the first of
// equals). A tree of nested cones (a k-d split of the points, each node holding
// the cone around its points' directions and their shortest and longest
// length) prunes a subtree only when its upper bound, widened by a margin far
// above the rounding of the bound, is strictly below the best value found, so
// no point that could equal or beat it is ever skipped. Queries or points that
// are zero or not finite use the linear scan itself.
class MaxDotProductTree {
public:
    explicit MaxDotProductTree(const std::vector<std::array<double, 3>>& points);

    // Index of the point with the largest dot product with q; 0 when there
    // are no points.
    std::size_t findMax(const std::array<double, 3>& q) const;

    // The same answer by scanning every point.
    std::size_t findMaxLinear(const std::array<double, 3>& q) const;

private:
    struct Node {
        std::array<double, 3> axis; // unit direction at the cone's centre
        double cosRadius;           // every point's direction p/|p| has axis·p/|p| >= this
        double sinRadius;
        double minLength;
        double maxLength;
        std::size_t begin; // range in points_ / order_
        std::size_t end;
        std::size_t children[2]; // both 0 for a leaf
    };

    double upperBound(const Node& node, const std::array<double, 3>& unitQ, double qLength) const;

    std::size_t build(std::size_t begin, std::size_t end);
    void search(std::size_t node, const std::array<double, 3>& q,
                const std::array<double, 3>& unitQ, double qLength, double margin, double& best,
                std::size_t& bestIndex) const;

    // The points in tree order, with their original indices beside them.
    std::vector<std::array<double, 3>> points_;
    std::vector<std::size_t> order_;    // tree position -> original index
    std::vector<std::size_t> position_; // original index -> tree position
    std::vector<Node> nodes_;
    // Directions and lengths of the points, during the build only.
    std::vector<std::array<double, 3>> units_;
    std::vector<double> lengths_;
    double maxLength_ = 0.0;
    bool usable_ = true; // every point finite and not zero
};

} // namespace tk::dsp
