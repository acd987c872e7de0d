/*
 * Pins down how a trajectory's node list is edited: each node has a position, an in and an out
 * handle, and a flag per handle that tells whether the user moved it. The editor is const
 * throughout, so the edited state lives in the vector handed to it. Most lists come from
 * appended(), which runs the editor's own append and so starts from default handles. The tests
 * then move, remove or reset something and compare with defaultHandle, a copy taken earlier, or a
 * freshly appended list.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/curves/TrajectoryEditor.h"

namespace tk::qel::core {
namespace {

// These two are used in exact comparisons, so their digits matter: a neighbouring float value
// could change the last bit of the expected handles.
constexpr float oneThird = 0.33333334f;
constexpr float twoThirds = 0.6666667f;

// Each append settles the segment before the new node: the third point, for example, fixes the out
// handle of node 1 and the in handle of node 2.
std::vector<TrajectoryNode> appended(const std::vector<TrajectoryPoint>& points) {
    const TrajectoryEditor editor;
    std::vector<TrajectoryNode> nodes;
    for (const TrajectoryPoint& p : points)
        editor.appendNode(nodes, p);
    return nodes;
}

TEST(TrajectoryEditor, AppendingToAnEmptyListPutsBothHandlesOnTheNodesGroundPoint) {
    const auto nodes = appended({{0.3f, 0.4f, -0.2f}});
    ASSERT_EQ(nodes.size(), 1u);
    const TrajectoryPoint ground{0.3f, 0.0f, -0.2f};
    // The position keeps its height of 0.4, while both handles drop to height 0. With no neighbour
    // there is no direction to point in, so they share the node's x and z.
    EXPECT_EQ(nodes[0], (TrajectoryNode{{0.3f, 0.4f, -0.2f}, ground, ground, false, false}));
}

TEST(TrajectoryEditor, AppendedNodesGetHandlesAThirdOfTheWayToEachNeighbour) {
    const auto nodes = appended({{-0.6f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {0.6f, 0.0f, 0.0f}});
    ASSERT_EQ(nodes.size(), 3u);
    // Node 1 lies between -0.6 and 0. Its in handle is two thirds along that segment, -0.6 + 0.6 ·
    // 2/3 = -0.2, which is one third of the way back from the node.
    EXPECT_FLOAT_EQ(nodes[1].handleIn.x, -0.2f);
    EXPECT_FLOAT_EQ(nodes[1].handleOut.x, 0.2f);
    EXPECT_FLOAT_EQ(nodes[0].handleOut.x, -0.4f);
    EXPECT_FLOAT_EQ(nodes[2].handleIn.x, 0.4f);
    // The loop also covers the in handle of the first node and the out handle of the last. They
    // lead nowhere, but their fields still have to hold ground points and cleared flags.
    for (const TrajectoryNode& node : nodes) {
        for (const TrajectoryPoint& handle : {node.handleIn, node.handleOut}) {
            EXPECT_EQ(handle.y, 0.0f);
            EXPECT_EQ(handle.z, 0.0f);
        }
        EXPECT_FALSE(node.handleInCustomised);
        EXPECT_FALSE(node.handleOutCustomised);
    }
}

TEST(TrajectoryEditor, HandleFractionsAreSingleFusedMultiplyAdds) {
    // For these coordinates the fused and the unfused forms differ in the
    // last bit, on both fractions.
    const float a = 0.1f;
    const float b = -0.35f;
    // If a build evaluated both forms alike, the exact checks below could no longer tell them
    // apart, so the test stops here instead of passing without meaning.
    ASSERT_NE(std::fma(b - a, oneThird, a), a + (b - a) * oneThird);
    ASSERT_NE(std::fma(b - a, twoThirds, a), a + (b - a) * twoThirds);

    const auto nodes = appended({{a, 0.5f, a}, {b, 0.25f, b}});
    // x and z run between the same two values, so one expression serves both axes. EXPECT_FLOAT_EQ
    // tolerates 4 ULPs and would hide a difference in the last bit, hence the exact comparison.
    EXPECT_EQ(nodes[0].handleOut,
              (TrajectoryPoint{std::fma(b - a, oneThird, a), 0.0f, std::fma(b - a, oneThird, a)}));
    // The in handle is also measured from the earlier node, with two thirds. Measuring one third
    // back from b could round differently.
    EXPECT_EQ(nodes[1].handleIn, (TrajectoryPoint{std::fma(b - a, twoThirds, a), 0.0f,
                                                  std::fma(b - a, twoThirds, a)}));
}

TEST(TrajectoryEditor, AppendingResetsThePreviousLastNodesCustomisedOutHandle) {
    const TrajectoryEditor editor;
    auto nodes = appended({{0.0f, 0.0f, 0.0f}});
    nodes[0].handleOut = {0.9f, 0.0f, 0.9f};
    nodes[0].handleOutCustomised = true;
    editor.appendNode(nodes, {0.3f, 0.0f, 0.0f});
    EXPECT_FALSE(nodes[0].handleOutCustomised);
    // The default is now taken towards the new neighbour at 0.3, so x is about 0.1 and the
    // customised 0.9 is gone.
    EXPECT_EQ(nodes[0].handleOut, editor.defaultHandle(nodes, 0, HandleSide::Out));
}

TEST(TrajectoryEditor, TheFirstNodeHasNoInHandleAndTheLastNoOutHandle) {
    const TrajectoryEditor editor;
    const auto three = appended({{-0.5f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {0.5f, 0.0f, 0.0f}});
    const auto one = appended({{0.0f, 0.0f, 0.0f}});
    struct Case {
        const std::vector<TrajectoryNode>* nodes;
        std::size_t index;
        HandleSide side;
        bool expected;
    };
    // The only node of a list is first and last at once, so it has neither handle. The final row
    // asks for index 3 of three nodes, one past the end, and expects false.
    for (const Case& c :
         {Case{&three, 0, HandleSide::In, false}, Case{&three, 0, HandleSide::Out, true},
          Case{&three, 1, HandleSide::In, true}, Case{&three, 1, HandleSide::Out, true},
          Case{&three, 2, HandleSide::In, true}, Case{&three, 2, HandleSide::Out, false},
          Case{&one, 0, HandleSide::In, false}, Case{&one, 0, HandleSide::Out, false},
          Case{&three, 3, HandleSide::In, false}})
        EXPECT_EQ(editor.hasHandle(*c.nodes, c.index, c.side), c.expected)
            << "node " << c.index << " of " << c.nodes->size()
            << (c.side == HandleSide::In ? " in" : " out");
}

TEST(TrajectoryEditor, MovingANodeShiftsItsCustomisedHandleAndKeepsItsHeight) {
    const TrajectoryEditor editor;
    auto nodes = appended({{-0.5f, 0.3f, 0.0f}, {0.0f, 0.6f, 0.0f}, {0.5f, -0.2f, 0.0f}});
    editor.moveHandle(nodes, 1, HandleSide::Out, {0.25f, 0.9f, 0.5f});
    editor.moveHandle(nodes, 2, HandleSide::In, {0.25f, 0.0f, -0.5f});
    // Copied after the handles were customised but before the move, so it holds the state that the
    // move must leave alone.
    const TrajectoryNode nextBefore = nodes[2];

    // The requested height of -0.7 must be ignored. Only the shift of 0.125 in x and 0.25 in z
    // counts.
    editor.moveNode(nodes, 1, {0.125f, -0.7f, 0.25f});

    EXPECT_EQ(nodes[1].position, (TrajectoryPoint{0.125f, 0.6f, 0.25f}));
    // The out handle moves by the same shift as its node: 0.25 + 0.125 = 0.375 and 0.5 + 0.25 =
    // 0.75. These fractions are exact in binary, so the comparison can be exact.
    EXPECT_EQ(nodes[1].handleOut, (TrajectoryPoint{0.375f, 0.0f, 0.75f}));
    EXPECT_TRUE(nodes[1].handleOutCustomised);
    // The next node's customised in handle stays where it was.
    EXPECT_EQ(nodes[2], nextBefore);
    // The default handles on the other side follow the node.
    EXPECT_EQ(nodes[1].handleIn, editor.defaultHandle(nodes, 1, HandleSide::In));
    EXPECT_EQ(nodes[0].handleOut, editor.defaultHandle(nodes, 0, HandleSide::Out));
    EXPECT_EQ(nodes[0].position.y, 0.3f);
    EXPECT_EQ(nodes[2].position.y, -0.2f);
}

TEST(TrajectoryEditor, MovingANodeRederivesTheNextNodesInHandleWhenNotCustomised) {
    const TrajectoryEditor editor;
    auto nodes = appended({{-0.5f, 0.0f, 0.0f}, {0.5f, 0.0f, 0.0f}});
    editor.moveNode(nodes, 0, {-0.5f, 0.0f, 0.75f});
    EXPECT_EQ(nodes[1].handleIn, editor.defaultHandle(nodes, 1, HandleSide::In));
    EXPECT_EQ(nodes[0].handleOut, editor.defaultHandle(nodes, 0, HandleSide::Out));
    // The segment's z now falls from 0.75 to 0, and two thirds along it is 0.75 - 0.5 = 0.25.
    EXPECT_FLOAT_EQ(nodes[1].handleIn.z, 0.25f);
}

TEST(TrajectoryEditor, RemovingAnInteriorNodeResetsTheFacingHandlesOfItsNeighbours) {
    const TrajectoryEditor editor;
    auto nodes = appended({{-0.6f, 0.0f, 0.2f}, {0.0f, 0.5f, -0.4f}, {0.6f, 0.1f, 0.3f}});
    editor.moveHandle(nodes, 0, HandleSide::Out, {0.9f, 0.0f, 0.9f});
    editor.moveHandle(nodes, 2, HandleSide::In, {-0.9f, 0.0f, -0.9f});
    // hasHandle reports no out handle for a last node, yet moveHandle still stores the point and
    // sets the flag, and both survive the removal below.
    editor.moveHandle(nodes, 2, HandleSide::Out, {0.7f, 0.0f, 0.7f});

    // The old node 2 moves up to index 1, so the checks below address it there.
    editor.removeNode(nodes, 1);

    // The same handles a fresh append of the two remaining nodes gives.
    const auto fresh = appended({nodes[0].position, nodes[1].position});
    ASSERT_EQ(nodes.size(), 2u);
    EXPECT_EQ(nodes[0].handleOut, fresh[0].handleOut);
    EXPECT_EQ(nodes[1].handleIn, fresh[1].handleIn);
    EXPECT_FALSE(nodes[0].handleOutCustomised);
    EXPECT_FALSE(nodes[1].handleInCustomised);
    // The handle facing away from the gap is untouched.
    EXPECT_EQ(nodes[1].handleOut, (TrajectoryPoint{0.7f, 0.0f, 0.7f}));
    EXPECT_TRUE(nodes[1].handleOutCustomised);
}

TEST(TrajectoryEditor, RemovingTheFirstOrLastNodeTouchesNoHandle) {
    const TrajectoryEditor editor;
    auto nodes = appended({{-0.6f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.5f}, {0.6f, 0.0f, 0.0f}});
    // This customised handle faces the first node. Once that node is removed it faces nothing, but
    // it must keep its place and flag.
    editor.moveHandle(nodes, 1, HandleSide::In, {-0.1f, 0.0f, 0.9f});
    const auto original = nodes;

    auto withoutFirst = original;
    editor.removeNode(withoutFirst, 0);
    EXPECT_EQ(withoutFirst, (std::vector<TrajectoryNode>{original[1], original[2]}));

    auto withoutLast = original;
    editor.removeNode(withoutLast, 2);
    EXPECT_EQ(withoutLast, (std::vector<TrajectoryNode>{original[0], original[1]}));
}

TEST(TrajectoryEditor, MovingAHandlePutsItOnTheGroundAndResettingRestoresTheDefault) {
    const TrajectoryEditor editor;
    auto nodes = appended({{-0.5f, 0.0f, 0.0f}, {0.5f, 0.4f, 0.0f}});
    const TrajectoryPoint byDefault = nodes[1].handleIn;

    editor.moveHandle(nodes, 1, HandleSide::In, {0.2f, 0.8f, -0.6f});
    EXPECT_EQ(nodes[1].handleIn, (TrajectoryPoint{0.2f, 0.0f, -0.6f}));
    EXPECT_TRUE(nodes[1].handleInCustomised);

    editor.resetHandle(nodes, 1, HandleSide::In);
    EXPECT_EQ(nodes[1].handleIn, editor.defaultHandle(nodes, 1, HandleSide::In));
    EXPECT_FALSE(nodes[1].handleInCustomised);
    // The value noted before the move does not depend on a later call of defaultHandle, so this
    // check also notices if the default itself changed.
    EXPECT_FLOAT_EQ(nodes[1].handleIn.x, byDefault.x);
}

TEST(TrajectoryEditor, AnIndexOutsideTheListChangesNothing) {
    const TrajectoryEditor editor;
    auto nodes = appended({{-0.5f, 0.0f, 0.0f}, {0.5f, 0.0f, 0.0f}});
    const auto original = nodes;
    // Index 2 equals the size, the nearest invalid index, and 5 lies further out. The whole list
    // is compared afterwards, so a change to any position, handle or flag would show.
    editor.removeNode(nodes, 2);
    editor.moveNode(nodes, 2, {0.0f, 0.0f, 0.0f});
    editor.moveHandle(nodes, 5, HandleSide::In, {0.0f, 0.0f, 0.0f});
    editor.resetHandle(nodes, 2, HandleSide::Out);
    EXPECT_EQ(nodes, original);
}

} // namespace
} // namespace tk::qel::core
