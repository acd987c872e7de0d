/*
 * Exercises a trim draft through its interface, where the kept range and the visible window are
 * separate pairs of ratios over the whole sound, from 0 to 1. Each test starts from a new draft,
 * changes it with setters, zoom and scroll steps or a loaded segment, and reads the resulting
 * values back. Input out of range is corrected by the draft for the trim and the window, while
 * fades pass through untouched. Small listener classes count the notifications, which separate a
 * moved view from a changed trim.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "core/factory/IModelFactory.h"
#include "core/factory/IValueFactory.h"
#include "core/import/ITrimDraft.h"
#include "core/model/gesture/Segment.h"

namespace tk::qel::core {
namespace {

// Keeps the two notifications in separate counters, so a test can also prove that the other kind
// did not arrive.
class ViewMovedCounter : public ITrimDraft::Listener {
public:
    void viewMoved() override { ++count; }
    void trimChanged() override { ++trims; }
    int count = 0;
    int trims = 0;
};

struct Range {
    float start;
    float end;
};

class TrimDraftTest : public ::testing::Test {
protected:
    // A tolerance of 0 demands the exact bounds; the default leaves room for rounding in the zoom
    // and scroll arithmetic.
    void expectView(float start, float end, float tolerance = 1e-6f) const {
        EXPECT_NEAR(draft->getViewStart(), start, tolerance);
        EXPECT_NEAR(draft->getViewEnd(), end, tolerance);
    }

    std::unique_ptr<ITrimDraft> draft = modelFactory().createTrimDraft();
};

TEST_F(TrimDraftTest, ANewDraftKeepsTheWholeSoundWithoutFadesAndShowsAllOfIt) {
    EXPECT_EQ(draft->getTrimStart(), 0.0f);
    EXPECT_EQ(draft->getTrimEnd(), 1.0f);
    EXPECT_EQ(draft->getFadeIn(), 0.0f);
    EXPECT_EQ(draft->getFadeOut(), 0.0f);
    expectView(0.0f, 1.0f, 0.0f);
    EXPECT_TRUE(draft->isCommittable());
}

TEST_F(TrimDraftTest, TheTrimIsClampedAndOrderedWhateverComesIn) {
    struct Case {
        Range in;
        Range stored;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Clamping and ordering work together: 1.5 .. 0.25 is first limited to 1.0 .. 0.25 and then
    // stored as 0.25 .. 1.0. A start that is not a number ends up as 0, so it can't spread into
    // later comparisons.
    const std::vector<Case> cases{
        {{0.8f, 0.2f}, {0.2f, 0.8f}}, {{-1.0f, 2.0f}, {0.0f, 1.0f}},  {{0.3f, 0.3f}, {0.3f, 0.3f}},
        {{nan, 0.5f}, {0.0f, 0.5f}},  {{1.5f, 0.25f}, {0.25f, 1.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.in.start << " .. " << c.in.end);
        draft->setTrim(c.in.start, c.in.end);
        EXPECT_EQ(draft->getTrimStart(), c.stored.start);
        EXPECT_EQ(draft->getTrimEnd(), c.stored.end);
        EXPECT_EQ(draft->getAbsoluteRange(), std::make_pair(c.stored.start, c.stored.end));
        // An empty range such as 0.3 .. 0.3 is stored as given, but can't be committed.
        EXPECT_EQ(draft->isCommittable(), c.stored.end > c.stored.start);
    }
}

TEST_F(TrimDraftTest, FadesAreStoredWithoutLimits) {
    draft->setFades(-0.5f, 3.0f);
    EXPECT_EQ(draft->getFadeIn(), -0.5f);
    EXPECT_EQ(draft->getFadeOut(), 3.0f);
}

TEST_F(TrimDraftTest, SetViewKeepsAWindowOfAtLeastTheMinimumWidthInsideTheSound) {
    struct Case {
        Range in;
        Range view;
    };
    // The minimum width is 0.0002, laid around the centre of what was asked: 0.5 .. 0.5 grows by
    // 0.0001 on both sides. At an edge the window slides instead of shrinking, so 0.99995 .. 1.0
    // would reach past the end and becomes 0.9998 .. 1.0.
    const std::vector<Case> cases{
        {{0.5f, 0.5f}, {0.4999f, 0.5001f}}, {{0.99995f, 1.0f}, {0.9998f, 1.0f}},
        {{0.0f, 0.0f}, {0.0f, 0.0002f}},    {{0.7f, 0.2f}, {0.2f, 0.7f}},
        {{-3.0f, 4.0f}, {0.0f, 1.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.in.start << " .. " << c.in.end);
        draft->setView(c.in.start, c.in.end);
        expectView(c.view.start, c.view.end);
        EXPECT_GE(draft->getViewStart(), 0.0f);
        EXPECT_LE(draft->getViewEnd(), 1.0f);
    }
}

TEST_F(TrimDraftTest, ZoomingHalvesAndDoublesTheWindowAboutItsCentreWithinTheSound) {
    draft->zoomIn();
    expectView(0.25f, 0.75f);
    draft->zoomOut();
    expectView(0.0f, 1.0f);

    // Doubling 0.9 .. 1.0 about 0.95 would give 0.85 .. 1.05; the window keeps its new width of
    // 0.2 and slides back to end at 1.0.
    draft->setView(0.9f, 1.0f);
    draft->zoomOut();
    expectView(0.8f, 1.0f);

    draft->setView(0.0f, 0.1f);
    draft->zoomIn();
    expectView(0.025f, 0.075f);
}

TEST_F(TrimDraftTest, ZoomingInStopsAtTheMinimumWidthAfterThirteenStepsFromTheWholeSound) {
    for (int step = 1; step <= 12; ++step) {
        ASSERT_TRUE(draft->canZoomIn()) << step;
        draft->zoomIn();
    }
    // Twelve halvings leave 1/4096, about 0.000244, which is still above the minimum of 0.0002.
    EXPECT_NEAR(draft->getViewEnd() - draft->getViewStart(), 1.0f / 4096.0f, 1e-7f);
    EXPECT_TRUE(draft->canZoomIn());

    // A full halving would give about 0.000122, so this step is cut short at the minimum width.
    draft->zoomIn();
    EXPECT_NEAR(draft->getViewEnd() - draft->getViewStart(), 0.0002f, 1e-7f);
    EXPECT_FALSE(draft->canZoomIn());

    // A further step at the limit changes neither the width nor the centre.
    draft->zoomIn();
    EXPECT_NEAR(draft->getViewEnd() - draft->getViewStart(), 0.0002f, 1e-7f);
    EXPECT_NEAR((draft->getViewStart() + draft->getViewEnd()) / 2.0f, 0.5f, 1e-6f);
}

TEST_F(TrimDraftTest, ZoomingOutStopsAtTheWholeSound) {
    EXPECT_FALSE(draft->canZoomOut());
    draft->zoomOut();
    expectView(0.0f, 1.0f);

    draft->setView(0.0f, 0.99f);
    EXPECT_TRUE(draft->canZoomOut());
}

TEST_F(TrimDraftTest, ScrollingKeepsTheWidthAndStaysInsideTheSound) {
    draft->setView(0.2f, 0.4f);
    draft->scrollTo(0.5f);
    expectView(0.5f, 0.7f);
    // The argument is the wanted start. With a width of 0.2 a start of 0.95 would end at 1.15, so
    // the start is held at 0.8.
    draft->scrollTo(0.95f);
    expectView(0.8f, 1.0f);
    draft->scrollTo(-1.0f);
    expectView(0.0f, 0.2f);
}

TEST_F(TrimDraftTest, ViewAndAbsoluteRatiosAreInversesAndOutsideTheViewLeaveZeroToOne) {
    draft->setView(0.25f, 0.75f);
    for (const float x : {0.0f, 0.1f, 0.5f, 0.9f, 1.0f})
        EXPECT_NEAR(draft->toViewRatio(draft->toAbsoluteRatio(x)), x, 1e-6f);
    EXPECT_NEAR(draft->toViewRatio(0.5f), 0.5f, 1e-6f);
    // Positions outside the window are not clamped: with a view of 0.25 .. 0.75, 0.1 maps to (0.1
    // - 0.25) / 0.5 = -0.3 and 0.9 maps to 1.3.
    EXPECT_LT(draft->toViewRatio(0.1f), 0.0f);
    EXPECT_GT(draft->toViewRatio(0.9f), 1.0f);
    EXPECT_NEAR(draft->toAbsoluteRatio(1.0f), 0.75f, 1e-6f);
}

// A view change is told as a move of the view, a change of the kept range
// (also by loading a segment) as a change of the trim, and neither fades nor
// a range set again as it was are told at all.
TEST_F(TrimDraftTest, ViewAndTrimChangesNotifyEachListenerOnceAndNothingElseDoes) {
    ViewMovedCounter first;
    ViewMovedCounter second;
    draft->addListener(&first);
    // The second registration of the same listener must not double its counts, and the null one
    // must do no harm when notifications go out.
    draft->addListener(&first);
    draft->addListener(nullptr);
    draft->addListener(&second);

    draft->setTrim(0.1f, 0.2f);
    // Ordering turns this into the range already stored, so it counts as no change.
    draft->setTrim(0.2f, 0.1f);
    draft->setFades(0.1f, 0.1f);
    Segment segment(valueFactory());
    // The view already shows the whole sound here, so the reset of the view during loading moves
    // nothing and `count` stays 0.
    draft->loadFrom(segment);
    EXPECT_EQ(first.count, 0);
    EXPECT_EQ(first.trims, 2) << "set, then loaded back to the whole sound";
    EXPECT_EQ(second.trims, 2);

    draft->setView(0.1f, 0.2f);
    draft->zoomIn();
    draft->zoomOut();
    draft->scrollTo(0.3f);
    EXPECT_EQ(first.count, 4);
    EXPECT_EQ(second.count, 4);

    // One removal is enough even though the listener was added twice.
    draft->removeListener(&first);
    draft->zoomIn();
    EXPECT_EQ(first.count, 4);
    EXPECT_EQ(second.count, 5);
    draft->removeListener(&second);
}

TEST_F(TrimDraftTest, LoadingASegmentTakesItsTrimAndFadesAndShowsTheWholeSoundAgain) {
    Segment segment(valueFactory());
    // The ends are stored in the segment in reverse, which shows that loading orders them as
    // setTrim() does.
    segment.getTrimStartValue().set(0.9f);
    segment.getTrimEndValue().set(0.3f);
    segment.getFadeInValue().set(0.25f);
    segment.getFadeOutValue().set(1.5f);
    draft->setView(0.4f, 0.5f);

    draft->loadFrom(segment);

    EXPECT_EQ(draft->getAbsoluteRange(), std::make_pair(0.3f, 0.9f));
    EXPECT_EQ(draft->getFadeIn(), 0.25f);
    EXPECT_EQ(draft->getFadeOut(), 1.5f);
    expectView(0.0f, 1.0f, 0.0f);
}

// Each listener removes the other, so whichever is called first must keep the second from being
// called in the same round. The sum of 1 holds for either calling order.
TEST_F(TrimDraftTest, AListenerMayUnregisterAnotherFromInsideTheNotification) {
    struct Remover : ITrimDraft::Listener {
        void viewMoved() override {
            ++count;
            draft->removeListener(other);
        }
        ITrimDraft* draft = nullptr;
        ITrimDraft::Listener* other = nullptr;
        int count = 0;
    };
    Remover a;
    Remover b;
    a.draft = b.draft = draft.get();
    a.other = &b;
    b.other = &a;
    draft->addListener(&a);
    draft->addListener(&b);

    draft->zoomIn();

    EXPECT_EQ(a.count + b.count, 1);
}

} // namespace
} // namespace tk::qel::core
