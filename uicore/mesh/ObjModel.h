#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include <juce_core/juce_core.h>

namespace tk::uicore {

// Wavefront OBJ text read as a flat list of triangles plus the bounding box of
// its vertices. Only vertex positions ("v") and polygon faces ("f") are read;
// polygons become triangle fans, and each triangle holds copies of its corner
// positions. Malformed input never throws: unreadable or non-finite
// coordinates read as 0 (with the rest of their line), a face with a bad index
// is dropped whole, other lines are skipped. [any thread]
class ObjModel {
public:
    using Vertex = std::array<float, 3>;
    using Triangle = std::array<Vertex, 3>;

    // Files larger than this are refused unread.
    static constexpr juce::int64 kMaxFileBytes = 64 * 1024 * 1024;

    ObjModel() = default;

    // Replaces the contents with the mesh in `text`; true when at least one
    // triangle was produced. Running out of memory leaves an empty model.
    bool loadFromString(const juce::String& text);
    // False (and an empty model) when the file is missing, not a file, larger
    // than kMaxFileBytes or unreadable.
    bool loadFromFile(const juce::File& file);

    const std::vector<Triangle>& getTriangles() const noexcept { return triangles_; }
    bool isEmpty() const noexcept { return triangles_.empty(); }
    const Vertex& getMinBounds() const noexcept { return minBounds_; }
    const Vertex& getMaxBounds() const noexcept { return maxBounds_; }
    Vertex getCentre() const noexcept;
    // The largest side of the bounding box.
    float getMaxExtent() const noexcept;

    // Sets the bounds to the per-axis minimum and maximum of `vertices`, all 0
    // for an empty list.
    void computeBounds(const std::vector<Vertex>& vertices);

private:
    void clear();

    std::vector<Triangle> triangles_;
    Vertex minBounds_{};
    Vertex maxBounds_{};
};

} // namespace tk::uicore
