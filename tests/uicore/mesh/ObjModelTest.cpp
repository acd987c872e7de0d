/*
 * Checks ObjModel's reading of OBJ text into triangles and bounds, and then the head mesh embedded
 * in the program. Most tests load a short text and compare the resulting triangles, coordinates or
 * bounds. The tables cover malformed input too: a bad face is dropped alone, and a load returns
 * true only if at least one triangle remains. Each load replaces what the model held before, even
 * when it fails. The last test examines the embedded mesh twice, first as text for exact symmetry
 * and then as a loaded model for its proportions.
 */
#include <array>
#include <cmath>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include <BinaryData.h>
#include <gtest/gtest.h>

#include "uicore/mesh/ObjModel.h"

namespace tk::uicore {
namespace {

using Vertex = ObjModel::Vertex;
using Indices = std::vector<std::array<int, 3>>;

// Eight vertices whose x coordinate is their 0-based index.
const std::string kEight = "v 0 0 0\nv 1 0 0\nv 2 0 0\nv 3 0 0\n"
                           "v 4 0 0\nv 5 0 0\nv 6 0 0\nv 7 0 0\n";

// The triangles as 0-based vertex indices, read back from the x coordinates.
Indices indices(const ObjModel& model) {
    // Works only for texts whose vertices carry their own index as x, such as kEight. Each
    // corner's x then tells which vertex the face picked.
    Indices out;
    for (const auto& t : model.getTriangles())
        out.push_back(
            {static_cast<int>(t[0][0]), static_cast<int>(t[1][0]), static_cast<int>(t[2][0])});
    return out;
}

TEST(ObjModel, FaceTable) {
    struct Case {
        const char* name;
        std::string text;
        Indices triangles;
    };
    // Positive indices count from 1, so "f 1 2 3" gives {0, 1, 2}. Negative ones count back from
    // the latest vertex: with three read, -1 is index 2, and after a fourth it is index 3.
    // 4294967298 is 2^32 + 2, which would pass as a valid 2 if it were cut to 32 bits.
    const Case cases[] = {
        {"triangle", kEight + "f 1 2 3\n", {{0, 1, 2}}},
        {"quad as a fan", kEight + "f 1 2 3 4\n", {{0, 1, 2}, {0, 2, 3}}},
        {"pentagon", kEight + "f 1 2 3 4 5\n", {{0, 1, 2}, {0, 2, 3}, {0, 3, 4}}},
        {"negative indices", "v 0 0 0\nv 1 0 0\nv 2 0 0\nf -1 -2 -3\n", {{2, 1, 0}}},
        {"negative counts only vertices read so far",
         "v 0 0 0\nv 1 0 0\nv 2 0 0\nf -1 -2 -3\nv 3 0 0\nf -1 -2 -3\n",
         {{2, 1, 0}, {3, 2, 1}}},
        {"texture and normal parts", kEight + "f 7/3/2 8//2 1\n", {{6, 7, 0}}},
        {"index past the vertices", kEight + "f 1 2 9\n", {}},
        {"index zero", kEight + "f 1 0 2\n", {}},
        {"not a number", kEight + "f 1 x 2\n", {}},
        {"beyond 32 bits", kEight + "f 1 2 4294967298\n", {}},
        {"negative beyond the first vertex", "v 0 0 0\nv 1 0 0\nf -1 -2 -3\n", {}},
        {"vertex defined after the face", "v 0 0 0\nv 1 0 0\nf 1 2 3\nv 2 0 0\n", {}},
        {"fewer than three indices", kEight + "f 1 2\nf\n", {}},
        {"a bad face drops only itself", kEight + "f 1 2 9\nf 4 5 6\n", {{3, 4, 5}}},
        {"digits then junk", kEight + "f 1abc 2 3\n", {{0, 1, 2}}},
        {"CR LF line ends", "v 0 0 0\r\nv 1 0 0\r\nv 2 0 0\r\nf 1 2 3\r\n", {{0, 1, 2}}},
        {"vt and vn do not add vertices",
         "v 0 0 0\nvt 0.5 0.5\nv 1 0 0\nvn 0 0 1\nv 2 0 0\nf 1 2 3\nf 1 2 4\n",
         {{0, 1, 2}}},
        {"other lines skipped",
         "# c\no head\ng a\ns 1\nusemtl skin\n\n" + kEight + "f 1 2 3\n",
         {{0, 1, 2}}},
        {"keywords must match exactly",
         kEight + "vv 9 9 9\nff 1 2 3\nF 1 2 3\nf 1 2 3\n",
         {{0, 1, 2}}},
        {"no trailing line break", kEight + "f 1 2 3", {{0, 1, 2}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ObjModel model;
        // An empty expected list stands for three things at once: the load returns false, no
        // triangles are stored and isEmpty() is true.
        EXPECT_EQ(model.loadFromString(c.text), !c.triangles.empty());
        EXPECT_EQ(indices(model), c.triangles);
        EXPECT_EQ(model.isEmpty(), c.triangles.empty());
    }
}

TEST(ObjModel, Coordinates) {
    struct Case {
        const char* name;
        const char* line;
        Vertex vertex;
    };
    // The first number that is unreadable or not finite becomes zero, and so do those after it: "v
    // 1 y 3" gives {1, 0, 0}, not {1, 0, 3}. 1e60 counts as unreadable because a float ends near
    // 3.4e38.
    const Case cases[] = {
        {"plain", "v 1.5 -2.25 3e2", {1.5f, -2.25f, 300.0f}},
        {"missing z", "v 1 2", {1.0f, 2.0f, 0.0f}},
        {"unreadable y zeroes the rest", "v 1 y 3", {1.0f, 0.0f, 0.0f}},
        {"extra numbers ignored", "v 1 2 3 0.5", {1.0f, 2.0f, 3.0f}},
        {"leading plus", "v +1 +.5 -0.25", {1.0f, 0.5f, -0.25f}},
        {"nan is not a coordinate", "v 1 nan 3", {1.0f, 0.0f, 0.0f}},
        {"infinity is not a coordinate", "v inf 2 3", {0.0f, 0.0f, 0.0f}},
        {"overflow is not a coordinate", "v 1 2 1e60", {1.0f, 2.0f, 0.0f}},
        {"tabs", "v\t4\t5\t6", {4.0f, 5.0f, 6.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ObjModel model;
        // The model hands out triangles, not loose vertices, so a face that uses the only vertex
        // three times makes it readable. This also relies on such a flat face being accepted.
        ASSERT_TRUE(model.loadFromString(std::string(c.line) + "\nf -1 -1 -1\n"));
        const auto& v = model.getTriangles().front()[0];
        for (std::size_t axis = 0; axis < 3; ++axis) {
            EXPECT_TRUE(std::isfinite(v[axis]));
            // Exact comparison is fine because the expected values all have exact float
            // representations.
            EXPECT_EQ(v[axis], c.vertex[axis]) << "axis " << axis;
        }
    }
}

TEST(ObjModel, BoundsCoverEveryVertexReadUsedOrNot) {
    ObjModel model;
    // The fourth vertex comes after the face and is used by none, yet it sets the largest x. The
    // sides are 11, 7 and 13 long, so the extent below is 13, along z.
    ASSERT_TRUE(model.loadFromString("v -1 2 3\nv 4 -5 6\nv 0 0 -7\nf 1 2 3\nv 10 0 0\n"));
    EXPECT_EQ(model.getMinBounds(), (Vertex{-1.0f, -5.0f, -7.0f}));
    EXPECT_EQ(model.getMaxBounds(), (Vertex{10.0f, 2.0f, 6.0f}));
    EXPECT_EQ(model.getCentre(), (Vertex{4.5f, -1.5f, -0.5f}));
    EXPECT_EQ(model.getMaxExtent(), 13.0f);
}

TEST(ObjModel, EmptyAndFailedLoadsLeaveAnEmptyModel) {
    ObjModel model;
    EXPECT_TRUE(model.isEmpty());
    ASSERT_TRUE(model.loadFromString(kEight + "f 1 2 3\n"));
    // The model still holds a triangle here, so this shows that a failed load clears the old
    // contents and bounds.
    EXPECT_FALSE(model.loadFromString(""));
    EXPECT_TRUE(model.isEmpty());
    EXPECT_EQ(model.getMinBounds(), (Vertex{}));
    EXPECT_EQ(model.getMaxBounds(), (Vertex{}));
    EXPECT_EQ(model.getMaxExtent(), 0.0f);
    // Vertices without faces: no triangles, but bounds.
    EXPECT_FALSE(model.loadFromString("v 1 2 3\n"));
    // A false result therefore does not mean zero bounds: they follow the vertices, while
    // isEmpty() follows the triangles.
    EXPECT_EQ(model.getMaxBounds(), (Vertex{1.0f, 2.0f, 3.0f}));
}

// Both x values fit in a float, but their distance of 6e38 does not, so a plain float subtraction
// would give infinity.
TEST(ObjModel, ExtentOfFarApartVerticesStaysFinite) {
    ObjModel model;
    ASSERT_TRUE(model.loadFromString("v -3e38 0 0\nv 3e38 0 0\nv 0 1 0\nf 1 2 3\n"));
    EXPECT_TRUE(std::isfinite(model.getMaxExtent()));
}

TEST(ObjModel, LoadFromFile) {
    // createTempFile only picks an unused name, so the same path can be made a folder on the next
    // line.
    const auto folder = juce::File::createTempFile("objmodel");
    ASSERT_TRUE(folder.createDirectory());
    const auto file = folder.getChildFile("mesh.obj");
    ASSERT_TRUE(file.replaceWithText(kEight + "f 1 2 3 4\n"));
    ObjModel model;
    EXPECT_TRUE(model.loadFromFile(file));
    EXPECT_EQ(model.getTriangles().size(), 2u);
    // The model was filled just above, so a missing file must empty it as well as return false.
    EXPECT_FALSE(model.loadFromFile(folder.getChildFile("missing.obj")));
    EXPECT_TRUE(model.isEmpty());
    EXPECT_FALSE(model.loadFromFile(folder));
    folder.deleteRecursively();
}

TEST(HeadMesh, EmbeddedMeshIsASymmetricHeadFacingPlusZ) {
    const std::string text(BinaryData::dummyhead_obj,
                           static_cast<std::size_t>(BinaryData::dummyhead_objSize));
    std::istringstream lines(text);
    std::string line;
    // Coordinates are kept as text so that mirrored vertices must match digit for digit, with no
    // rounding from parsing.
    std::set<std::tuple<std::string, std::string, std::string>> vertices;
    std::size_t count = 0;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string keyword, x, y, z;
        fields >> keyword >> x >> y >> z;
        if (keyword != "v")
            continue;
        // Counts each vertex line, including repeats that the set would merge.
        ++count;
        vertices.insert({x, y, z});
    }
    EXPECT_GE(count, 1500u);
    EXPECT_LE(count, 4000u);
    // Mirror symmetry about x = 0, exactly as written.
    for (const auto& [x, y, z] : vertices) {
        // Flips the sign in the text: "-0.12000" becomes "0.12000" and the other way round. Zero
        // is its own mirror, as "-0.00000" would not be found in the set. This depends on zero
        // being written with five decimals.
        const std::string mirrored = x == "0.00000" ? x : (x[0] == '-' ? x.substr(1) : "-" + x);
        EXPECT_EQ(vertices.count({mirrored, y, z}), 1u) << x << " " << y << " " << z;
    }

    ObjModel model;
    ASSERT_TRUE(
        model.loadFromString(juce::String::fromUTF8(text.data(), static_cast<int>(text.size()))));
    const auto lo = model.getMinBounds();
    const auto hi = model.getMaxBounds();
    // Taller than deep, deeper than wide (with the ears), centred on x = 0.
    EXPECT_GT(hi[1] - lo[1], hi[2] - lo[2]);
    EXPECT_GT(hi[2] - lo[2], hi[0] - lo[0]);
    EXPECT_FLOAT_EQ(lo[0], -hi[0]);
    // The frontmost point is the nose: on the middle plane, in the face.
    Vertex nose = lo;
    // The search starts from the lowest corner of the bounds, so the first vertex with a larger z
    // replaces it. Only vertices used by triangles are considered.
    for (const auto& t : model.getTriangles())
        for (const auto& v : t)
            if (v[2] > nose[2])
                nose = v;
    EXPECT_EQ(nose[0], 0.0f);
    // The nose must lie between 30 % and 80 % of the height, which rules out a frontmost point at
    // the chin's base or the crown.
    EXPECT_GT(nose[1], lo[1] + 0.3f * (hi[1] - lo[1]));
    EXPECT_LT(nose[1], lo[1] + 0.8f * (hi[1] - lo[1]));
}

} // namespace
} // namespace tk::uicore
