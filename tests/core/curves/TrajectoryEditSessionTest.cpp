/*
 * Drives a trajectory edit session with presses, drags and releases and checks both the
 * EditOutcome it returns and what it does to the caller's node list. The list belongs to the test
 * and is handed to the calls that work on it, while the session keeps the selection, the running
 * drag and whether an edit still has to be committed. Pointer positions are written in room
 * coordinates and turned into pixels by the viewport that the session also uses. The parameterised
 * scenarios check the outcome of every step in a sequence; the single tests look at nodes, handles
 * and selection.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "core/curves/INormalizedViewport.h"
#include "core/curves/ITrajectoryEditSession.h"
#include "core/curves/ITrajectoryEditor.h"
#include "core/factory/IModelFactory.h"

namespace tk::qel::core {

// GoogleTest finds PrintTo by argument-dependent lookup, so it stands in this namespace and not in
// the unnamed one below. A failed comparison then shows the three flags by name.
static void PrintTo(const EditOutcome& o, std::ostream* os) {
    *os << "{changed " << o.changed << ", editEnded " << o.editEnded << ", repaint " << o.repaint
        << "}";
}

namespace {

// The flags are, in order, changed, editEnded and repaint. A gesture that alters the list reports
// changed on the way and committed once at its end; changedAndCommitted is for an edit that is
// complete in a single call.
constexpr EditOutcome nothing{false, false, false};
constexpr EditOutcome repaint{false, false, true};
constexpr EditOutcome changed{true, false, true};
constexpr EditOutcome committed{false, true, false};
constexpr EditOutcome committedAndRepaint{false, true, true};
constexpr EditOutcome changedAndCommitted{true, true, true};

// A 2 × 2 m room in a 212 × 212 view with a 6 px margin: one normalised unit
// is 100 px around the centre (106, 106).
class TrajectoryEditSessionTest : public ::testing::Test {
protected:
    // The bounds must be set before at() is used, since the pixel scale follows from them: (212 -
    // 2 × 6) px for 2 m.
    TrajectoryEditSessionTest() { viewport->setBounds(212.0f, 212.0f); }

    // The view shows the floor plan, so the height plays no part here and is passed as 0. For
    // example, at(-0.5, 0) is the pixel (56, 106).
    Point2D at(float x, float z) const { return viewport->toPixel({x, 0.0f, z}); }

    // Two nodes at (-0.5, 0.4, 0) and (0.5, 0.2, 0), raised, with default
    // handles (out handle of the first at x = -1/6, in handle of the second
    // at x = 1/6).
    std::vector<TrajectoryNode> twoRaisedNodes() const {
        // A default handle sits a third of the way to the neighbouring node: the nodes are 1 apart
        // in x, so -0.5 + 1/3 = -1/6 and 0.5 - 1/3 = 1/6.
        std::vector<TrajectoryNode> list;
        editor->appendNode(list, {-0.5f, 0.4f, 0.0f});
        editor->appendNode(list, {0.5f, 0.2f, 0.0f});
        return list;
    }

    // The order of these members matters: they are initialised from top to bottom, the viewport
    // needs width and depth, and the session needs the viewport. Destruction runs the other way,
    // so the viewport outlives the session.
    float width = 2.0f;
    float depth = 2.0f;
    std::unique_ptr<INormalizedViewport> viewport =
        modelFactory().createFootprintViewport(width, depth, 6.0f);
    std::unique_ptr<ITrajectoryEditSession> session =
        modelFactory().createTrajectoryEditSession(*viewport);
    std::unique_ptr<ITrajectoryEditor> editor = modelFactory().createTrajectoryEditor();
};

// One call to the session and the outcome it must return.
struct Step {
    // Press and shiftPress differ only in the flag passed to pressed(); enable and disable both go
    // to setEditable().
    enum Kind { press, shiftPress, drag, release, enable, disable, clear, replace } kind;
    float x = 0.0f; // where, in normalised room coordinates (press and drag)
    float z = 0.0f;
    // Initialisation is by position, so steps that have no place still write 0, 0 to reach this
    // field.
    EditOutcome expected;
};

struct Scenario {
    // Also becomes the name of the generated test, so it must be unique and made of letters,
    // digits and underscores only.
    const char* name;
    std::vector<Step> steps;
};

// GoogleTest builds a new fixture for each scenario, so no selection or drag carries over from one
// to the next.
class TrajectoryEditSessionScenario : public TrajectoryEditSessionTest,
                                      public ::testing::WithParamInterface<Scenario> {};

// Each scenario starts from twoRaisedNodes with nothing selected. Node 0 is
// at (-0.5, 0), its out handle at (-1/6, 0); empty space e.g. at (0, 0.6).
TEST_P(TrajectoryEditSessionScenario, ReturnsTheExpectedOutcomeAtEveryStep) {
    std::vector<TrajectoryNode> list = twoRaisedNodes();
    const auto& steps = GetParam().steps;
    // All steps share one list and one session, so each expected outcome depends on the steps
    // before it.
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& s = steps[i];
        EditOutcome outcome;
        switch (s.kind) {
        case Step::press:
            outcome = session->pressed(list, at(s.x, s.z), false);
            break;
        case Step::shiftPress:
            outcome = session->pressed(list, at(s.x, s.z), true);
            break;
        case Step::drag:
            outcome = session->dragged(list, at(s.x, s.z));
            break;
        case Step::release:
            // No list is passed here: whether there is something to commit comes from what the
            // session remembers of the gesture.
            outcome = session->released();
            break;
        case Step::enable:
            outcome = session->setEditable(true);
            break;
        case Step::disable:
            outcome = session->setEditable(false);
            break;
        case Step::clear:
            outcome = session->cleared(list);
            break;
        case Step::replace:
            // The new list is in place before the session hears of it, because the session checks
            // its selection against the list it is given.
            list = twoRaisedNodes();
            outcome = session->trajectoryReplaced(list);
            break;
        }
        // A mismatch does not stop the scenario, so the later steps are reported as well, each
        // with its index.
        EXPECT_EQ(outcome, s.expected) << "step " << i;
    }
}

// Several rules show in the sequences. A drag to the same place still reports changed, yet a
// gesture commits once. A handle can be hit only when its node is selected, hence the press and
// release on the node first. Picking up a handle needs no repaint, whereas selecting a node does.
// Disabling takes over the commit of a changed drag, so the later release must stay silent.
// Clearing works even while disabled and commits in the same call, and replacing the trajectory
// discards a pending commit.
INSTANTIATE_TEST_SUITE_P(
    Steps, TrajectoryEditSessionScenario,
    ::testing::Values(
        Scenario{"PlainClickOnANodeRepaintsAndCommitsNothing",
                 {{Step::press, -0.5f, 0.0f, repaint}, {Step::release, 0, 0, nothing}}},
        Scenario{"DraggingANodeCommitsOnceOnRelease",
                 {{Step::press, -0.5f, 0.0f, repaint},
                  {Step::drag, -0.4f, 0.1f, changed},
                  {Step::drag, -0.4f, 0.1f, changed},
                  {Step::drag, -0.3f, 0.2f, changed},
                  {Step::release, 0, 0, committed},
                  {Step::release, 0, 0, nothing}}},
        Scenario{"PressOnEmptySpaceAppendsAndCommitsOnRelease",
                 {{Step::press, 0.0f, 0.6f, changed},
                  {Step::drag, 0.1f, 0.7f, changed},
                  {Step::release, 0, 0, committed}}},
        Scenario{"ShiftClickOnEmptySpaceDoesNothing",
                 {{Step::shiftPress, 0.0f, 0.6f, nothing}, {Step::release, 0, 0, nothing}}},
        Scenario{"ShiftClickOnANodeRemovesItAndCommitsOnRelease",
                 {{Step::shiftPress, 0.5f, 0.0f, changed},
                  {Step::drag, 0.2f, 0.2f, nothing},
                  {Step::release, 0, 0, committed}}},
        Scenario{"PressOnAHandleWithoutMovingCommitsNothing",
                 {{Step::press, -0.5f, 0.0f, repaint},
                  {Step::release, 0, 0, nothing},
                  {Step::press, -1.0f / 6.0f, 0.0f, nothing},
                  {Step::release, 0, 0, nothing}}},
        Scenario{"DraggingAHandleCommitsOnceOnRelease",
                 {{Step::press, -0.5f, 0.0f, repaint},
                  {Step::release, 0, 0, nothing},
                  {Step::press, -1.0f / 6.0f, 0.0f, nothing},
                  {Step::drag, -0.1f, 0.3f, changed},
                  {Step::release, 0, 0, committed}}},
        Scenario{"ShiftClickOnAHandleResetsItAndCommitsOnRelease",
                 {{Step::press, -0.5f, 0.0f, repaint},
                  {Step::release, 0, 0, nothing},
                  {Step::shiftPress, -1.0f / 6.0f, 0.0f, changed},
                  {Step::release, 0, 0, committed}}},
        Scenario{"DisablingDuringAChangedDragCommitsAtOnceAndTheReleaseReportsNothing",
                 {{Step::press, 0.0f, 0.6f, changed},
                  {Step::drag, 0.1f, 0.5f, changed},
                  {Step::disable, 0, 0, committedAndRepaint},
                  {Step::release, 0, 0, nothing},
                  {Step::drag, 0.2f, 0.5f, nothing}}},
        Scenario{"DisablingDuringAnUnchangedDragOnlyRepaints",
                 {{Step::press, -0.5f, 0.0f, repaint},
                  {Step::disable, 0, 0, repaint},
                  {Step::release, 0, 0, nothing}}},
        Scenario{"SettingTheSameEditableStateDoesNothing",
                 {{Step::enable, 0, 0, nothing},
                  {Step::disable, 0, 0, repaint},
                  {Step::disable, 0, 0, nothing},
                  {Step::enable, 0, 0, repaint}}},
        Scenario{"WhileDisabledMouseInputDoesNothing",
                 {{Step::disable, 0, 0, repaint},
                  {Step::press, 0.0f, 0.6f, nothing},
                  {Step::drag, 0.1f, 0.6f, nothing},
                  {Step::shiftPress, -0.5f, 0.0f, nothing},
                  {Step::release, 0, 0, nothing}}},
        Scenario{"ClearingCommitsAtOnceEvenWhileDisabledAndAnEmptyListGivesNothing",
                 {{Step::disable, 0, 0, repaint},
                  {Step::clear, 0, 0, changedAndCommitted},
                  {Step::clear, 0, 0, nothing}}},
        Scenario{"ClearingDuringADragLeavesNothingToCommitOnRelease",
                 {{Step::press, 0.0f, 0.6f, changed},
                  {Step::clear, 0, 0, changedAndCommitted},
                  {Step::drag, 0.1f, 0.6f, nothing},
                  {Step::release, 0, 0, nothing}}},
        Scenario{"AReplacedTrajectoryEndsTheDragWithoutACommit",
                 {{Step::press, 0.0f, 0.6f, changed},
                  {Step::drag, 0.1f, 0.5f, changed},
                  {Step::replace, 0, 0, repaint},
                  {Step::drag, 0.2f, 0.5f, nothing},
                  {Step::release, 0, 0, nothing}}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(TrajectoryEditSessionTest, APressOnEmptySpaceAppendsANodeAtEarLevelThatTheDragKeepsThere) {
    auto list = twoRaisedNodes();
    // The press both appends the node and starts dragging it, so the drag below needs no second
    // press.
    session->pressed(list, at(0.25f, 0.5f), false);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[2].position, (TrajectoryPoint{0.25f, 0.0f, 0.5f}));
    EXPECT_EQ(session->getSelectedIndex(), std::optional<std::size_t>(2));
    EXPECT_TRUE(session->isDragging());

    session->dragged(list, at(-0.75f, -0.5f));
    // The node keeps its own height of 0; the raised neighbour checked next must not be touched or
    // lend its height.
    EXPECT_EQ(list[2].position, (TrajectoryPoint{-0.75f, 0.0f, -0.5f}));
    EXPECT_EQ(list[1].position.y, 0.2f);
    session->released();
    EXPECT_FALSE(session->isDragging());
    // Releasing ends the drag but keeps the selection, which is what makes the node's handles
    // reachable afterwards.
    EXPECT_EQ(session->getSelectedIndex(), std::optional<std::size_t>(2));
}

TEST_F(TrajectoryEditSessionTest, DraggingANodeOutsideTheRoomPutsItOnTheWallAndKeepsItsHeight) {
    auto list = twoRaisedNodes();
    session->pressed(list, at(-0.5f, 0.0f), false);
    // In room coordinates this pixel is x = (-300 - 106) / 100 = -4.06 and z = (1000 - 106) / 100
    // = 8.94, clamped to -1 and 1. A pixel carries no height, so 0.4 has to come from the node
    // itself.
    session->dragged(list, {-300.0f, 1000.0f});
    EXPECT_EQ(list[0].position, (TrajectoryPoint{-1.0f, 0.4f, 1.0f}));
}

TEST_F(TrajectoryEditSessionTest, DraggingTheSelectedNodesHandleMovesItAndMarksItCustomised) {
    auto list = twoRaisedNodes();
    // This click selects the second node; without it the press on the handle would append a node
    // instead.
    session->pressed(list, at(0.5f, 0.0f), false);
    session->released();
    // The second node's in handle sits at (1/6, 0).
    session->pressed(list, at(1.0f / 6.0f, 0.0f), false);
    session->dragged(list, at(0.25f, -0.5f));
    // The handle stays at height 0 although its node is at 0.2.
    EXPECT_EQ(list[1].handleIn, (TrajectoryPoint{0.25f, 0.0f, -0.5f}));
    // The flag tells a handle placed by the user from one at its default position.
    EXPECT_TRUE(list[1].handleInCustomised);
    EXPECT_EQ(list[1].position, (TrajectoryPoint{0.5f, 0.2f, 0.0f}));
}

TEST_F(TrajectoryEditSessionTest, OnlyTheSelectedNodesHandlesCanBeHit) {
    auto list = twoRaisedNodes();
    // Nothing selected: a press on the first node's out handle is a press on
    // empty space.
    EXPECT_EQ(session->pressed(list, at(-1.0f / 6.0f, 0.0f), false), changed);
    EXPECT_EQ(list.size(), 3u);
}

TEST_F(TrajectoryEditSessionTest, AShiftClickOnAHandleResetsIt) {
    auto list = twoRaisedNodes();
    // Moves the handle away from its default through the editor, which gives the reset below
    // something to undo. The handle is then hit at (0, 0.5).
    editor->moveHandle(list, 0, HandleSide::Out, {0.0f, 0.0f, 0.5f});
    session->pressed(list, at(-0.5f, 0.0f), false);
    session->released();
    EXPECT_EQ(session->pressed(list, at(0.0f, 0.5f), true), changed);
    // The expected place is computed by the editor from the same list, so the test does not repeat
    // the default rule.
    EXPECT_EQ(list[0].handleOut, editor->defaultHandle(list, 0, HandleSide::Out));
    EXPECT_FALSE(list[0].handleOutCustomised);
    // A shift click is complete with the press; a drag starting here would move the handle that
    // was just reset.
    EXPECT_FALSE(session->isDragging());
}

TEST_F(TrajectoryEditSessionTest, AShiftClickOnTheOnlyNodeLeavesAnEmptyListAndNoSelection) {
    std::vector<TrajectoryNode> list;
    editor->appendNode(list, {0.0f, 0.0f, -0.5f});
    // Selects the node first, so that removing it has a selection to drop.
    session->pressed(list, at(0.0f, -0.5f), false);
    session->released();
    EXPECT_EQ(session->pressed(list, at(0.0f, -0.5f), true), changed);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(session->getSelectedIndex(), std::nullopt);
    // The removal was reported as changed at the press. Its commit still arrives with the release,
    // although no node is left and nothing was being dragged.
    EXPECT_EQ(session->released(), committed);
}

TEST_F(TrajectoryEditSessionTest, AReplacedTrajectoryDropsOnlyASelectionItNoLongerHas) {
    auto list = twoRaisedNodes();
    session->pressed(list, at(0.5f, 0.0f), false);
    session->released();
    session->trajectoryReplaced(list);
    // Index 1 still exists in the two-node list, so the selection survives.
    EXPECT_EQ(session->getSelectedIndex(), std::optional<std::size_t>(1));

    list.pop_back();
    // The list now has one node, which puts index 1 past its end.
    session->trajectoryReplaced(list);
    EXPECT_EQ(session->getSelectedIndex(), std::nullopt);
}

TEST_F(TrajectoryEditSessionTest, DisablingDropsTheSelection) {
    auto list = twoRaisedNodes();
    session->pressed(list, at(0.5f, 0.0f), false);
    // There is no release before this, so a drag is still running and has to end together with the
    // selection.
    session->setEditable(false);
    EXPECT_EQ(session->getSelectedIndex(), std::nullopt);
    EXPECT_FALSE(session->isDragging());
}

TEST_F(TrajectoryEditSessionTest, TheSelectedNodeShowsOnlyTheHandlesItHas) {
    auto list = twoRaisedNodes();
    // Without a selection neither side has a handle to show.
    EXPECT_FALSE(session->hasSelectedHandle(list, HandleSide::Out));
    EXPECT_FALSE(session->hasSelectedHandle(list, HandleSide::In));
    // The first node has no predecessor and so only an out handle; the last has no successor and
    // only an in handle.
    session->pressed(list, at(-0.5f, 0.0f), false);
    EXPECT_TRUE(session->hasSelectedHandle(list, HandleSide::Out));
    EXPECT_FALSE(session->hasSelectedHandle(list, HandleSide::In));
    // Pressing again without a release moves the selection to the other node.
    session->pressed(list, at(0.5f, 0.0f), false);
    EXPECT_FALSE(session->hasSelectedHandle(list, HandleSide::Out));
    EXPECT_TRUE(session->hasSelectedHandle(list, HandleSide::In));
}

TEST_F(TrajectoryEditSessionTest, ASelectionTheViewsListNoLongerHasIsNeitherDrawnNorDragged) {
    auto list = twoRaisedNodes();
    session->pressed(list, at(0.5f, 0.0f), false);
    // The view shortened its list without telling the session.
    list.pop_back();
    // The selected index 1 is past the end of the shortened list, so the session has to compare it
    // with the size of the list passed in before reading a node.
    EXPECT_FALSE(session->hasSelectedHandle(list, HandleSide::In));
    // The drag from the press is still running, and it must neither write to the missing node nor
    // append a new one.
    EXPECT_EQ(session->dragged(list, at(0.0f, 0.5f)), nothing);
    EXPECT_EQ(list.size(), 1u);
}

TEST_F(TrajectoryEditSessionTest, SessionsFromTwoFactoriesBehaveAlike) {
    // Both sessions share one viewport but edit separate lists that start out equal, so state
    // leaking from one session to the other would make the lists differ.
    const auto other = modelFactory().createTrajectoryEditSession(*viewport);
    auto a = twoRaisedNodes();
    auto b = twoRaisedNodes();
    for (ITrajectoryEditSession* s : {session.get(), other.get()}) {
        // Pairs each session with its own list.
        auto& list = s == session.get() ? a : b;
        s->pressed(list, at(0.0f, 0.6f), false);
        s->dragged(list, at(0.3f, -0.2f));
        s->released();
        // Removes the first node after another one was appended and moved, so the comparison
        // covers a change in the list's order and length too.
        s->pressed(list, at(-0.5f, 0.0f), true);
    }
    EXPECT_EQ(a, b);
}

} // namespace
} // namespace tk::qel::core
