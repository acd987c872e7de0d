/*
 * Joins fixed directions into triangles by building the convex hull of slightly jittered copies,
 * then answers which triangle holds a query and with which weights. Construction runs in order:
 * the vertices, the nearest-vertex tree, the hull, the triangles of each vertex, the cross
 * products per triangle, and the cell index. A query finds its nearest vertex, tries the triangles
 * there, then the rest, narrowed to the cell index's candidates where it offers them. If none
 * holds the query, the least violated triangle at that vertex answers. The jitter decides only
 * which corners are joined; weights use the original vertices.
 */
#include "dsp/hrtf/SphericalTriangulation.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace tk::dsp {
namespace {
using Point = SphericalTriangulation::Point;

// Above this many triangles at the nearest vertex, locate searches them
// among the query's candidates rather than one by one.
constexpr std::size_t kManyTriangles = 24;

Point sub(const Point& a, const Point& b) {
    return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}

Point cross(const Point& a, const Point& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

double dot(const Point& a, const Point& b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

Point negate(const Point& a) {
    return {-a[0], -a[1], -a[2]};
}

// First output of a splitmix64 generator seeded with `seed`
// (Steele, Lea, Flood: "Fast splittable pseudorandom number generators", 2014).
std::uint64_t splitmix64(std::uint64_t seed) {
    // Only one output is drawn per seed, so a value depends on its index alone and not on the
    // order of calls.
    std::uint64_t z = seed + 0x9e3779b97f4a7c15ULL;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

std::vector<Point> widen(const std::vector<std::array<float, 3>>& points) {
    std::vector<Point> out(points.size());
    for (std::size_t i = 0; i < points.size(); ++i)
        out[i] = {points[i][0], points[i][1], points[i][2]};
    return out;
}

// Working records of the hull construction.
struct Face {
    // Counter-clockwise seen from outside, which is what makes the cross product of the edges
    // point outward.
    std::array<std::size_t, 3> v;
    Point normal; // outward, not normalised: the cross product of two edges
    // Points not yet inserted that lay in front of this face's plane when it was made. The list is
    // kept after the face leaves the hull, because the faces that replace it draw their own lists
    // from it.
    std::vector<std::size_t> outside;
};

// The hull's edge map: edge key -> the two faces on the edge (-1 = none).
// Open addressing with linear probing; entries are never removed. Keys are
// below n² and so never equal the empty marker for fewer than 2³² points.
class EdgeTable {
public:
    explicit EdgeTable(std::size_t expectedEdges) {
        std::size_t capacity = 16;
        // A power of two lets mask_ wrap the probe. For 8802 points the caller expects 26,406
        // edges, which gives 65,536 slots.
        while (capacity < 2 * expectedEdges)
            capacity *= 2;
        resize(capacity);
    }

    // The entry of `key`, or null.
    std::array<int, 2>* find(std::uint64_t key) {
        // The probe has no other end than a match or an empty slot; add() keeps at least half the
        // slots empty, so it terminates.
        for (std::size_t i = slotOf(key);; i = (i + 1) & mask_) {
            if (keys_[i] == key)
                return &values_[i];
            if (keys_[i] == empty)
                return nullptr;
        }
    }

    // Adds the entry {face, -1} for a key that has none.
    void add(std::uint64_t key, int face) {
        // Growing comes before the slot is chosen, since it moves every entry. With 16 slots the
        // ninth key doubles the table. Pointers from find() do not survive this.
        if (2 * (count_ + 1) > keys_.size())
            grow();
        std::size_t i = slotOf(key);
        while (keys_[i] != empty)
            i = (i + 1) & mask_;
        keys_[i] = key;
        values_[i] = {face, -1};
        ++count_;
    }

private:
    static constexpr std::uint64_t empty = ~std::uint64_t{0};

    std::size_t slotOf(std::uint64_t key) const {
        // Takes the top bits of the product as the slot number, as many as the capacity needs: 16
        // slots give shift_ = 60 and so the values 0 to 15.
        return static_cast<std::size_t>((key * 0x9e3779b97f4a7c15ULL) >> shift_);
    }

    void resize(std::size_t capacity) {
        keys_.assign(capacity, empty);
        values_.assign(capacity, {-1, -1});
        mask_ = capacity - 1;
        shift_ = 64;
        for (std::size_t c = capacity; c > 1; c /= 2)
            --shift_;
    }

    void grow() {
        std::vector<std::uint64_t> keys = std::move(keys_);
        std::vector<std::array<int, 2>> values = std::move(values_);
        // The old arrays were moved out first because this call overwrites both members. Each key
        // is then placed afresh, as its slot depends on the capacity.
        resize(2 * keys.size());
        count_ = 0;
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (keys[i] == empty)
                continue;
            std::size_t j = slotOf(keys[i]);
            while (keys_[j] != empty)
                j = (j + 1) & mask_;
            keys_[j] = keys[i];
            values_[j] = values[i];
            ++count_;
        }
    }

    std::vector<std::uint64_t> keys_;
    std::vector<std::array<int, 2>> values_;
    std::size_t mask_ = 0;
    int shift_ = 64;
    std::size_t count_ = 0;
};

// Builds a convex hull by adding points one at a time to a first tetrahedron: the faces a point
// sees are removed and the point is joined to the rim of the hole. Face::outside and pointFaces_
// record the same relation from both sides, which points see which faces, so an insertion needs no
// search of the hull. The object serves one build(), since its records are only ever added to. It
// reads p_[1] unchecked, so it needs at least two vertices; buildTriangulation() passes four or
// more.
class HullBuilder {
public:
    explicit HullBuilder(const std::vector<Point>& vertices)
        : n_(vertices.size())
        , p_(n_) {
        // Jitter every component by a deterministic offset below 5e-5, then
        // project back onto the unit sphere.
        for (std::size_t i = 0; i < n_; ++i) {
            for (std::size_t k = 0; k < 3; ++k) {
                // Keeps 53 bits, which a double holds exactly; scaled by 2^-53 they lie in [0, 1),
                // so the offset runs from -5e-5 up to just under 5e-5. The seed differs for each
                // component, so even equal points are moved apart, and the same input gives the
                // same jitter each time.
                const std::uint64_t u = splitmix64(3 * i + k) >> 11;
                p_[i][k] = vertices[i][k] + (static_cast<double>(u) * 0x1p-53 - 0.5) * 1e-4;
            }
            const double length = std::sqrt(dot(p_[i], p_[i]));
            if (length != 0.0)
                for (double& c : p_[i])
                    c /= length;
        }
    }

    // The alive hull faces in face order; empty when the points span no volume.
    std::vector<SphericalTriangulation::Corners> build() {
        if (!makeInitialTetrahedron())
            return {};
        // insertionOrder() also marks the tetrahedron's corners as processed, so it must run after
        // they are chosen and before the first insert().
        for (std::size_t p : insertionOrder())
            insert(p);
        std::vector<SphericalTriangulation::Corners> result;
        for (std::size_t f = 0; f < faces_.size(); ++f)
            if (alive_[f])
                result.push_back(faces_[f].v);
        return result;
    }

private:
    bool makeInitialTetrahedron() {
        const Point& a = p_[0];
        b_ = 1;
        // Picks far-apart corners so that the first solid is not needlessly flat: the point
        // farthest from point 0, then the one farthest from the line through both, then the one
        // farthest from the plane of all three.
        double best = dot(sub(p_[1], a), sub(p_[1], a));
        for (std::size_t l = 2; l < n_; ++l) {
            const Point d = sub(p_[l], a);
            const double value = dot(d, d);
            if (value > best) {
                best = value;
                b_ = l;
            }
        }
        const Point ab = sub(p_[b_], a);
        c_ = 0;
        best = -1.0;
        for (std::size_t l = 0; l < n_; ++l) {
            // The squared length of this product is the squared distance from the line times
            // |ab|², and |ab|² is the same for every candidate, so comparing products compares
            // distances.
            const Point c = cross(sub(p_[l], a), ab);
            const double value = dot(c, c);
            if (value > best) {
                best = value;
                c_ = l;
            }
        }
        const Point planeNormal = cross(ab, sub(p_[c_], a));
        d_ = 0;
        best = 0.0;
        for (std::size_t l = 0; l < n_; ++l) {
            const double value = std::fabs(dot(sub(p_[l], a), planeNormal));
            if (value > best) {
                best = value;
                d_ = l;
            }
        }
        // When all points lie on one line, no product exceeds the 0 that point 0 gives, so c_
        // stays 0; when all lie in one plane, best stays 0. Neither case has a volume to build on.
        if (!(best > 0.0) || c_ == 0 || d_ == 0)
            return false;

        for (std::size_t k = 0; k < 3; ++k)
            centroid_[k] = (p_[0][k] + p_[b_][k] + p_[c_][k] + p_[d_][k]) / 4.0;

        // Points on a sphere make about 6 faces each over the construction
        // (5.8 for the measured set): room for them all up front spares the
        // moves of every face record at each growth.
        faces_.reserve(6 * n_ + 4);
        alive_.reserve(6 * n_ + 4);
        pointFaces_.resize(n_);
        processed_.assign(n_, 0);
        taken_.assign(n_, 0);

        const std::size_t initial[4][3] = {{0, b_, c_}, {0, b_, d_}, {0, c_, d_}, {b_, c_, d_}};
        for (const auto& corners : initial) {
            Face face = orientedFace(corners[0], corners[1], corners[2]);
            const auto index = faces_.size();
            registerEdges(face, index);
            // A point is listed with each initial face it sees. One that sees none lies inside the
            // tetrahedron and is dropped when its turn comes.
            for (std::size_t l = 1; l < n_; ++l) {
                if (l == b_ || l == c_ || l == d_)
                    continue;
                // The normal is not of unit length, so the threshold is on distance times twice
                // the face's area. It keeps points in the plane, within rounding, from counting as
                // outside.
                if (dot(face.normal, sub(p_[l], p_[face.v[0]])) > 1e-9) {
                    face.outside.push_back(l);
                    pointFaces_[l].push_back(index);
                }
            }
            faces_.push_back(std::move(face));
            alive_.push_back(1);
        }
        return true;
    }

    // The face (a, b, c), or (a, c, b) if that is the orientation whose normal
    // points away from the centroid of the initial tetrahedron.
    Face orientedFace(std::size_t a, std::size_t b, std::size_t c) const {
        Face face;
        face.normal = cross(sub(p_[b], p_[a]), sub(p_[c], p_[a]));
        face.v = {a, b, c};
        // The test also holds for faces made later: the hull only grows, so the first centroid
        // stays inside it. Swapping two corners must go with negating the normal, or the two would
        // disagree.
        if (dot(face.normal, sub(p_[a], centroid_)) < 0.0) {
            face.v = {a, c, b};
            face.normal = negate(face.normal);
        }
        return face;
    }

    // Both directions of an edge give one key: with 100 points, (7, 3) and (3, 7) both give 7 +
    // 100 * 3 = 307. The larger index is below n_, so distinct edges never share a key.
    std::uint64_t edgeKey(std::size_t a, std::size_t b) const {
        return static_cast<std::uint64_t>(std::max(a, b)) +
               static_cast<std::uint64_t>(n_) * static_cast<std::uint64_t>(std::min(a, b));
    }

    void registerEdges(const Face& face, std::size_t index) {
        const int f = static_cast<int>(index);
        // Takes the first free place of each edge. On the rim of a hole that is the place the
        // removed face gave up, next to the face that stays.
        for (std::size_t m = 0; m < 3; ++m) {
            const auto key = edgeKey(face.v[m], face.v[(m + 1) % 3]);
            std::array<int, 2>* entry = edges_.find(key);
            if (entry == nullptr)
                edges_.add(key, f);
            else if ((*entry)[0] == -1)
                (*entry)[0] = f;
            else if ((*entry)[1] == -1)
                (*entry)[1] = f;
        }
    }

    // Every point but the tetrahedron's corners, in a fixed pseudo-random
    // order (the randomisation behind the expected O(n log n) running time).
    std::vector<std::size_t> insertionOrder() {
        std::vector<std::pair<std::uint64_t, std::size_t>> keyed;
        keyed.reserve(n_);
        for (std::size_t l = 1; l < n_; ++l)
            if (l != b_ && l != c_ && l != d_)
                keyed.emplace_back(splitmix64(l) >> 11, l);
        // A stable sort keeps equal keys in index order, so the insertion order is repeatable.
        std::stable_sort(keyed.begin(), keyed.end(),
                         [](const auto& x, const auto& y) { return x.first < y.first; });
        for (std::size_t corner : {std::size_t{0}, b_, c_, d_})
            processed_[corner] = 1;
        std::vector<std::size_t> order;
        order.reserve(keyed.size());
        for (const auto& entry : keyed)
            order.push_back(entry.second);
        return order;
    }

    // An edge on the rim of the visible region: its ends, the face beyond it that stays (-1 if
    // there is none), and the visible face about to go.
    struct HorizonEdge {
        std::size_t a;
        std::size_t b;
        int neighbour;
        std::size_t face;
    };

    // Adds one point in four steps: gather the faces it sees, find their rim, take those faces off
    // the hull, and build one new face per rim edge. The order matters, as each step reads what
    // the next one changes.
    void insert(std::size_t p) {
        visible_.clear();
        for (std::size_t f : pointFaces_[p])
            if (alive_[f])
                visible_.push_back(f);
        if (visible_.empty()) {
            processed_[p] = 1; // inside the hull
            return;
        }

        // Raising the counter drops the marks of earlier insertions at once, without clearing the
        // array. New faces start at stamp 0, which the counter never equals here.
        ++stampCounter_;
        stamps_.resize(faces_.size(), 0);
        for (std::size_t f : visible_)
            stamps_[f] = stampCounter_;

        horizon_.clear();
        for (std::size_t f : visible_) {
            const auto& v = faces_[f].v;
            for (std::size_t m = 0; m < 3; ++m) {
                const std::size_t a = v[m];
                const std::size_t b = v[(m + 1) % 3];
                int neighbour = -1;
                if (const std::array<int, 2>* entry = edges_.find(edgeKey(a, b))) {
                    const int self = static_cast<int>(f);
                    if ((*entry)[0] == self)
                        neighbour = (*entry)[1];
                    else if ((*entry)[1] == self)
                        neighbour = (*entry)[0];
                }
                // An edge between two visible faces is interior to the hole and vanishes with
                // them; only one whose other side is not visible belongs to the rim.
                if (neighbour == -1 ||
                    stamps_[static_cast<std::size_t>(neighbour)] != stampCounter_)
                    horizon_.push_back({a, b, neighbour, f});
            }
        }

        for (std::size_t f : visible_) {
            const auto& v = faces_[f].v;
            const int self = static_cast<int>(f);
            for (std::size_t m = 0; m < 3; ++m) {
                std::array<int, 2>* entry = edges_.find(edgeKey(v[m], v[(m + 1) % 3]));
                if (entry == nullptr)
                    continue;
                // Frees the removed face's place on each of its edges so that registerEdges() can
                // put a new face there. This waits until the rim is complete, because the pass
                // above reads its neighbours from the same entries.
                for (int& slot : *entry)
                    if (slot == self)
                        slot = -1;
            }
            // Only the flag changes. The record stays where it is, since face numbers are
            // positions in faces_ and its outside list is still read below.
            alive_[f] = 0;
        }

        for (const HorizonEdge& edge : horizon_) {
            Face face = orientedFace(edge.a, edge.b, p);
            const std::size_t index = faces_.size();
            const Point& corner = p_[face.v[0]];
            auto collect = [&](const std::vector<std::size_t>& candidates) {
                for (std::size_t q : candidates) {
                    // A point may stand in both lists that are collected, and taken_ keeps it from
                    // being added to this face twice.
                    if (processed_[q] || taken_[q])
                        continue;
                    if (dot(face.normal, sub(p_[q], corner)) > 1e-9) {
                        taken_[q] = 1;
                        face.outside.push_back(q);
                        pointFaces_[q].push_back(index);
                    }
                }
            };
            // A point that sees the new face must have seen one of the two old faces on its rim
            // edge, so these two lists are enough to search.
            collect(faces_[edge.face].outside);
            if (edge.neighbour != -1)
                collect(faces_[static_cast<std::size_t>(edge.neighbour)].outside);
            // Cleared for each face, because the same point may see several of the new ones.
            for (std::size_t q : face.outside)
                taken_[q] = 0;
            registerEdges(face, index);
            faces_.push_back(std::move(face));
            alive_.push_back(1);
        }
        processed_[p] = 1;
    }

    // Declared first because p_ and edges_ are initialised from it.
    std::size_t n_;
    std::vector<Point> p_; // jittered, normalised
    std::size_t b_ = 0, c_ = 0, d_ = 0;
    Point centroid_{};
    std::vector<Face> faces_;
    // Whether each face is still on the hull, apart from the face records:
    // every insertion checks the faces its point was ever outside of, and
    // these flags stay in cache where the records do not.
    std::vector<unsigned char> alive_;
    EdgeTable edges_{3 * n_}; // the edge map reserves room for 3n edges
    // For each point, the faces it was found outside of. Faces that have since left the hull
    // remain listed, so insert() filters them by alive_.
    std::vector<std::vector<std::size_t>> pointFaces_;
    std::vector<unsigned char> processed_;
    std::vector<unsigned char> taken_;
    std::vector<std::size_t> stamps_;
    std::size_t stampCounter_ = 0;
    std::vector<std::size_t> visible_;
    std::vector<HorizonEdge> horizon_;
};
} // namespace

SphericalTriangulation::SphericalTriangulation(const std::vector<std::array<float, 3>>& points)
    : vertices_(widen(points))
    , nearest_(vertices_) {
    buildTriangulation();
}

void SphericalTriangulation::buildTriangulation() {
    const std::size_t n = vertices_.size();
    // Three points or fewer enclose no volume. triangles_ stays empty and locatePoint() answers
    // with the nearest vertex alone.
    if (n <= 3)
        return;
    triangles_ = HullBuilder(vertices_).build();
    // Triangles are added by rising number, so each vertex's list ascends; the candidate search in
    // locatePoint() relies on that to find the same triangle as a search of this list.
    vertexTriangles_.resize(n);
    for (std::size_t t = 0; t < triangles_.size(); ++t)
        for (std::size_t corner : triangles_[t])
            vertexTriangles_[corner].push_back(t);

    bases_.resize(triangles_.size());
    for (std::size_t t = 0; t < triangles_.size(); ++t) {
        const Point& a = vertices_[triangles_[t][0]];
        const Point& b = vertices_[triangles_[t][1]];
        const Point& c = vertices_[triangles_[t][2]];
        Basis& basis = bases_[t];
        // These products depend only on the corners, so a weight costs a query one dot product and
        // one division.
        basis.bc = cross(b, c);
        basis.ca = cross(c, a);
        basis.ab = cross(a, b);
        basis.det = dot(a, basis.bc);
    }
    cells_.emplace(vertices_, triangles_);
}

std::size_t SphericalTriangulation::findNearestVertex(const Point& q) const {
    // The largest dot product means the smallest angle only while all vertices have the same
    // length; a longer one could win from farther away.
    return nearest_.findMax(q);
}

std::optional<SphericalTriangulation::Weights>
SphericalTriangulation::computeWeights(std::size_t t, const Point& q, bool raw) const {
    // The coefficients of q in the basis of the corners A, B, C (Cramer's rule).
    const Basis& basis = bases_[t];
    const double det = basis.det;
    // Such corners lie almost in a plane through the origin, so they cannot express q. This gives
    // no weights even when raw is set.
    if (std::fabs(det) < 1e-18)
        return std::nullopt;
    const double w0 = dot(q, basis.bc) / det;
    // The small tolerance keeps a direction on a shared edge from being refused by both neighbours
    // through rounding. Written as a negated comparison, the test refuses NaN as well.
    if (!raw && !(w0 >= -1e-7))
        return std::nullopt;
    const double w1 = dot(q, basis.ca) / det;
    if (!raw && !(w1 >= -1e-7))
        return std::nullopt;
    const double w2 = dot(q, basis.ab) / det;
    if (!raw && !(w2 >= -1e-7))
        return std::nullopt;
    return Weights{w0, w1, w2};
}

ISphericalTriangulation::Triangle
SphericalTriangulation::makeTriangle(std::size_t t, const Weights& weights) const {
    // Lifts weights just below zero, or well below it in the last fallback, to 0. Dividing by the
    // sum then cancels the length of q: with corners on the three axes, q = (2, 1, 1) gives 0.5,
    // 0.25 and 0.25.
    const double w0 = std::max(weights[0], 0.0);
    const double w1 = std::max(weights[1], 0.0);
    const double w2 = std::max(weights[2], 0.0);
    const double sum = w0 + w1 + w2;
    Triangle result;
    result.indices = triangles_[t];
    if (sum > 0.0)
        result.weights = {static_cast<float>(w0 / sum), static_cast<float>(w1 / sum),
                          static_cast<float>(w2 / sum)};
    else
        result.weights = {0.0f, 0.0f, 0.0f};
    return result;
}

ISphericalTriangulation::Triangle
SphericalTriangulation::namedTriangle(std::size_t t, const Weights& weights,
                                      std::size_t& triangle) const {
    triangle = t;
    return makeTriangle(t, weights);
}

ISphericalTriangulation::Triangle SphericalTriangulation::degenerateTriangle(std::size_t vertex) {
    Triangle result;
    result.indices = {vertex, vertex, vertex};
    result.weights = {1.0f, 0.0f, 0.0f};
    return result;
}

ISphericalTriangulation::Triangle
SphericalTriangulation::locate(const std::array<float, 3>& direction) const {
    std::size_t triangle = 0;
    return locatePoint({direction[0], direction[1], direction[2]}, triangle);
}

ISphericalTriangulation::Triangle
SphericalTriangulation::locateNear(const std::array<float, 3>& direction,
                                   std::size_t& lastTriangle) const {
    const Point q = {direction[0], direction[1], direction[2]};
    // The range check accepts whatever the caller holds, such as SIZE_MAX before the first call.
    // On a hit lastTriangle already names the answer and is left as it is.
    if (lastTriangle < triangles_.size())
        if (const auto w = computeWeights(lastTriangle, q))
            return makeTriangle(lastTriangle, *w);
    return locatePoint(q, lastTriangle);
}

ISphericalTriangulation::Triangle SphericalTriangulation::locatePoint(const Point& q,
                                                                      std::size_t& triangle) const {
    // A result that is no triangle of the hull names none.
    triangle = triangles_.size();
    if (vertices_.empty())
        return degenerateTriangle(0);
    const std::size_t v = findNearestVertex(q);
    if (triangles_.empty())
        return degenerateTriangle(v);

    const auto& around = vertexTriangles_[v];
    TriangleCellIndex::Candidates candidates;
    if (!cells_ || !cells_->candidates(q, candidates)) {
        // Without candidates the same order is followed in full: the triangles at v first, as the
        // likeliest, then all of them by number.
        for (std::size_t t : around)
            if (const auto w = computeWeights(t, q))
                return namedTriangle(t, *w, triangle);
        for (std::size_t t = 0; t < triangles_.size(); ++t)
            if (const auto w = computeWeights(t, q))
                return namedTriangle(t, *w, triangle);
    } else {
        // Every triangle that passes is a candidate, and both candidate lists
        // ascend: the first passing candidate with corner v is the first
        // passing triangle of v, the first passing candidate the first of all.
        auto forEachCandidate = [&](auto&& visit) {
            // Merges the two ascending lists by number: with cell {4, 9} and always {2, 7} the
            // visits go 2, 4, 7, 9. It ends early once visit returns true.
            std::size_t i = 0;
            std::size_t j = 0;
            while (i < candidates.cellCount || j < candidates.alwaysCount) {
                const bool fromCell =
                    j == candidates.alwaysCount ||
                    (i < candidates.cellCount && candidates.cell[i] < candidates.always[j]);
                const std::size_t t = fromCell ? candidates.cell[i++] : candidates.always[j++];
                if (visit(t))
                    return;
            }
        };
        std::optional<Triangle> found;
        // A vertex with many triangles (a pole of a ring layout) has few
        // among the candidates; otherwise its own short list is quicker.
        if (around.size() > kManyTriangles) {
            forEachCandidate([&](std::size_t t) {
                const auto& corners = triangles_[t];
                if (corners[0] != v && corners[1] != v && corners[2] != v)
                    return false;
                if (const auto w = computeWeights(t, q))
                    found = namedTriangle(t, *w, triangle);
                return found.has_value();
            });
        } else {
            for (std::size_t t : around) {
                if (const auto w = computeWeights(t, q)) {
                    found = namedTriangle(t, *w, triangle);
                    break;
                }
            }
        }
        if (!found) {
            // The triangle that holds q need not touch its nearest vertex, for instance when it is
            // long and thin, so the candidates are now tried without regard to v.
            forEachCandidate([&](std::size_t t) {
                if (const auto w = computeWeights(t, q))
                    found = namedTriangle(t, *w, triangle);
                return found.has_value();
            });
        }
        if (found)
            return *found;
    }

    // No triangle holds q within tolerance: take the one around v that q
    // violates least.
    std::optional<std::size_t> bestTriangle;
    Weights bestWeights{};
    double bestSmallest = 0.0;
    for (std::size_t t : around) {
        // Asks for raw weights, since the tolerance has already refused these triangles.
        const auto w = computeWeights(t, q, true);
        if (!w)
            continue;
        // The most negative coefficient measures how far q lies outside, so -0.01 is preferred to
        // -0.3. On a tie the lower triangle number stays.
        const double smallest = std::min({(*w)[0], (*w)[1], (*w)[2]});
        if (!bestTriangle || smallest > bestSmallest) {
            bestTriangle = t;
            bestWeights = *w;
            bestSmallest = smallest;
        }
    }
    if (bestTriangle)
        return namedTriangle(*bestTriangle, bestWeights, triangle);
    // Reached when no triangle at v yields weights at all; the vertex then takes the full weight,
    // and triangle still holds the count set at the start, which names none.
    return degenerateTriangle(v);
}

} // namespace tk::dsp
