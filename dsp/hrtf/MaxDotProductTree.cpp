/*
 * Finds the point with the largest dot product by descending a tree of cones, and gives the same
 * index as a plain scan. The constructor copies the points, builds the tree if each of them is
 * finite and not zero, then stores the points in tree order with index maps both ways. findMax()
 * starts from point 0 and lets search() improve on it, skipping the subtrees whose upper bound
 * lies below the best value. Without a tree, or for a query whose size makes the bounds
 * unreliable, it scans.
 */
#include "dsp/hrtf/MaxDotProductTree.h"

#include <algorithm>
#include <cmath>

namespace tk::dsp {
namespace {
constexpr std::size_t kLeafSize = 8;

using Vector = std::array<double, 3>;

double dot(const Vector& a, const Vector& b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

double length(const Vector& a) {
    return std::sqrt(dot(a, a));
}

bool isFinite(const Vector& v) {
    return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]);
}
} // namespace

MaxDotProductTree::MaxDotProductTree(const std::vector<std::array<double, 3>>& points)
    : points_(points)
    , order_(points.size())
    , position_(points.size()) {
    for (std::size_t i = 0; i < order_.size(); ++i)
        order_[i] = i;
    for (const auto& p : points_) {
        const double l = length(p);
        // One unfit point turns the tree off for the whole set: nodes_ stays empty and findMax()
        // scans. The test of l also catches finite components whose squares overflow, such as
        // 1e200.
        usable_ = usable_ && isFinite(p) && l > 0.0 && std::isfinite(l);
        maxLength_ = std::max(maxLength_, l);
    }
    if (usable_ && !points_.empty()) {
        units_.resize(points_.size());
        lengths_.resize(points_.size());
        for (std::size_t i = 0; i < points_.size(); ++i) {
            lengths_[i] = length(points_[i]);
            for (std::size_t k = 0; k < 3; ++k)
                units_[i][k] = points_[i][k] / lengths_[i];
        }
        nodes_.reserve(2 * (points_.size() / kLeafSize + 1));
        build(0, points_.size());
        units_ = {};
        lengths_ = {};
        // Lay the points out in tree order so that a leaf reads one contiguous run.
        for (std::size_t i = 0; i < order_.size(); ++i)
            points_[i] = points[order_[i]];
    }
    // Inverts order_. When no tree was built order_ is still 0, 1, 2 and so on, so both maps are
    // the identity and the scan works unchanged.
    for (std::size_t i = 0; i < order_.size(); ++i)
        position_[order_[i]] = i;
}

std::size_t MaxDotProductTree::build(std::size_t begin, std::size_t end) {
    const std::size_t index = nodes_.size();
    // The slot is taken before the children are built, so the root is node 0 and no child can be:
    // that is why 0 in children marks a leaf. The node is filled in a local copy because the
    // recursion may move nodes_.
    nodes_.push_back(Node{});
    Node node{};
    node.begin = begin;
    node.end = end;

    auto unit = [&](std::size_t i) -> const Vector& { return units_[order_[i]]; };
    Vector sum{};
    Vector lo = unit(begin);
    Vector hi = lo;
    node.minLength = lengths_[order_[begin]];
    node.maxLength = node.minLength;
    for (std::size_t i = begin; i < end; ++i) {
        const Vector& u = unit(i);
        const double l = lengths_[order_[i]];
        node.minLength = std::min(node.minLength, l);
        node.maxLength = std::max(node.maxLength, l);
        for (std::size_t k = 0; k < 3; ++k) {
            sum[k] += u[k];
            lo[k] = std::min(lo[k], u[k]);
            hi[k] = std::max(hi[k], u[k]);
        }
    }
    const double sumLength = length(sum);
    // The sum of the unit vectors points to the middle of the group; if they nearly cancel out,
    // its direction is mere rounding noise.
    if (sumLength > 1e-9 * static_cast<double>(end - begin)) {
        node.axis = {sum[0] / sumLength, sum[1] / sumLength, sum[2] / sumLength};
        node.cosRadius = 1.0;
        for (std::size_t i = begin; i < end; ++i)
            node.cosRadius = std::min(node.cosRadius, dot(node.axis, unit(i)));
        // Widens the cone slightly, so that rounding leaves none of its points outside.
        node.cosRadius = std::max(-1.0, node.cosRadius - 1e-12);
    } else {
        node.axis = {1.0, 0.0, 0.0}; // directions all round: the cone is everything
        node.cosRadius = -1.0;
    }
    node.sinRadius = std::sqrt(std::max(0.0, 1.0 - node.cosRadius * node.cosRadius));

    if (end - begin > kLeafSize) {
        std::size_t axis = 0;
        for (std::size_t k = 1; k < 3; ++k)
            if (hi[k] - lo[k] > hi[axis] - lo[axis])
                axis = k;
        // A split at the median along the widest axis leaves neither half empty: 9 points become 4
        // and 5.
        const std::size_t middle = begin + (end - begin) / 2;
        const auto first = order_.begin();
        auto key = [&](std::size_t i) { return units_[i][axis]; };
        std::nth_element(
            first + static_cast<std::ptrdiff_t>(begin), first + static_cast<std::ptrdiff_t>(middle),
            first + static_cast<std::ptrdiff_t>(end), [&](std::size_t a, std::size_t b) {
                // Breaking ties by index makes this a strict total order, so equal keys cannot
                // change which points go to which half.
                const double ka = key(a);
                const double kb = key(b);
                return ka < kb || (ka == kb && a < b);
            });
        node.children[0] = build(begin, middle);
        node.children[1] = build(middle, end);
    }
    nodes_[index] = node;
    return index;
}

std::size_t MaxDotProductTree::findMaxLinear(const std::array<double, 3>& q) const {
    if (points_.empty())
        return 0;
    // Walks the original indices through position_, so the strict comparison below keeps the
    // lowest index among equal values.
    std::size_t bestIndex = 0;
    double best = dot(q, points_[position_[0]]);
    for (std::size_t i = 1; i < points_.size(); ++i) {
        const double value = dot(q, points_[position_[i]]);
        if (value > best) {
            best = value;
            bestIndex = i;
        }
    }
    return bestIndex;
}

double MaxDotProductTree::upperBound(const Node& node, const std::array<double, 3>& unitQ,
                                     double qLength) const {
    // The largest cosine between q and a direction in the cone: 1 inside it,
    // else cos(angle to the axis - radius).
    const double c = std::clamp(dot(unitQ, node.axis), -1.0, 1.0);
    double cosine = 1.0;
    // Uses cos(x - r) = cos x cos r + sin x sin r. With q 60 degrees off the axis and a radius of
    // 20 degrees: 0.5 * 0.940 + 0.866 * 0.342 = 0.766, the cosine of 40 degrees.
    if (c < node.cosRadius)
        cosine = c * node.cosRadius + std::sqrt(std::max(0.0, 1.0 - c * c)) * node.sinRadius;
    // With a negative cosine the shortest point gives the largest product: for -0.5 and lengths 1
    // to 3 the bound is -0.5 times |q|, not -1.5 times.
    return qLength * (cosine >= 0.0 ? node.maxLength : node.minLength) * cosine;
}

std::size_t MaxDotProductTree::findMax(const std::array<double, 3>& q) const {
    if (points_.empty())
        return 0;
    const double qLength = length(q);
    const double scale = qLength * maxLength_;
    // The bounds are only trusted where every product is an ordinary finite
    // number; anything else gets the scan's own semantics.
    if (nodes_.empty() || !isFinite(q) || !(qLength > 0.0) || !(scale < 1e300))
        return findMaxLinear(q);

    const std::array<double, 3> unitQ = {q[0] / qLength, q[1] / qLength, q[2] / qLength};
    // The bound's rounding is dominated by sqrt(1 - c²) near c = 1, about
    // 1e-8 of the scale; the dot products' own by 1e-15 of it.
    const double margin = 1e-7 * scale + 1e-300;
    // Starting from a real value lets the first descent prune already.
    double best = dot(q, points_[position_[0]]);
    std::size_t bestIndex = 0;
    search(0, q, unitQ, qLength, margin, best, bestIndex);
    return bestIndex;
}

void MaxDotProductTree::search(std::size_t nodeIndex, const std::array<double, 3>& q,
                               const std::array<double, 3>& unitQ, double qLength, double margin,
                               double& best, std::size_t& bestIndex) const {
    const Node& node = nodes_[nodeIndex];
    if (node.children[0] == 0) {
        for (std::size_t i = node.begin; i < node.end; ++i) {
            const double value = dot(q, points_[i]);
            const std::size_t index = order_[i];
            // Leaves are met in tree order, not index order, so an equal value must also win by
            // its lower original index to match the scan.
            if (value > best || (value == best && index < bestIndex)) {
                best = value;
                bestIndex = index;
            }
        }
        return;
    }
    // Visit the more promising child first, so the other is more often
    // pruned: the larger bound, or when q lies in both cones, the nearer axis.
    const Node& child0 = nodes_[node.children[0]];
    const Node& child1 = nodes_[node.children[1]];
    const double bounds[2] = {upperBound(child0, unitQ, qLength),
                              upperBound(child1, unitQ, qLength)};
    const int first = bounds[1] > bounds[0] || (bounds[1] == bounds[0] &&
                                                dot(unitQ, child1.axis) > dot(unitQ, child0.axis))
                          ? 1
                          : 0;
    // The test reads best anew for the second child, after the first visit may have raised it.
    for (int c : {first, 1 - first}) {
        // Strictly below the best value: no point in there can equal or beat it.
        if (bounds[c] + margin < best)
            continue;
        search(node.children[c], q, unitQ, qLength, margin, best, bestIndex);
    }
}

} // namespace tk::dsp
