/*
 * These tests check how edits and model changes travel between a gesture and its trajectory views,
 * how the waveform along the path is computed in the background, and how frames and edit locks
 * follow the room and the player. Two views share one gesture, so an edit in one must reach the
 * other through the model without coming back to its sender. Background work goes to a queue that
 * the test runs by hand, which makes stale, stopped and abandoned jobs repeatable without threads.
 * Edit locks are polled: a change of the player shows only once the fake clock ticks.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "core/curves/Curves.h"
#include "core/factory/IGestureEditorFactory.h"
#include "core/model/gesture/Gesture.h"
#include "core/model/sound/AudioClip.h"
#include "core/platform/IBackgroundWork.h"
#include "core/platform/WorkStopScope.h"
#include "core/values/IPresenter.h"
#include "core/values/Value.h"
#include "support/core/Clips.h"
#include "support/engine/FakeSamplePlayer.h"
#include "support/platform/FakeClock.h"
#include "support/views/FakeElevationFrame.h"
#include "support/views/FakeEnableable.h"
#include "support/views/FakeTrajectoryFrame.h"
#include "support/views/FakeTrajectoryView.h"
#include "support/views/FakeTrajectoryWaveform.h"

namespace tk::qel::core {
namespace {

using test::FakeTrajectoryView;
using test::FakeTrajectoryViewState;

// Giving one point to all three places of a node keeps the tests to plain positions.
TrajectoryNode trajectoryNodeAt(float x, float y, float z) {
    const TrajectoryPoint p{x, y, z};
    return {p, p, p};
}

const std::vector<TrajectoryNode> twoNodes{trajectoryNodeAt(-0.5f, 0.0f, -0.5f),
                                           trajectoryNodeAt(0.5f, 0.25f, 0.5f)};
// Motion and width both start away from their initial curves, so a reset by clearing a view can be
// told from values that were never touched.
const std::vector<MotionNode> trajectoryEasedMotion{{0.0f, 0.0f}, {0.5f, 0.8f}, {1.0f, 1.0f}};
const std::vector<WidthNode> spreadWidth{{0.0f, 90.0f}, {1.0f, -45.0f}};

// The top and side views of one gesture, each with its trajectory presenter,
// as the gesture editor builds them.
class GestureTrajectoryPresenterTest : public ::testing::Test {
protected:
    // The gesture is filled before either presenter exists, so each view starts with exactly one
    // push. Later counts build on that one.
    GestureTrajectoryPresenterTest() {
        gesture.getTrajectoryValue().set(twoNodes);
        gesture.getMotionValue().set(trajectoryEasedMotion);
        gesture.getStereoWidthValue().set(spreadWidth);
        top = makePresenter(topView);
        side = makePresenter(sideView);
    }

    // The state comes back through the reference parameter, and it has to be taken before the view
    // is moved away. Both presenters are bound to the same three values of the gesture, which is
    // the only link between the two views.
    std::unique_ptr<IPresenter> makePresenter(std::shared_ptr<FakeTrajectoryViewState>& state) {
        auto view = std::make_unique<FakeTrajectoryView>();
        state = view->state();
        return gestureEditorFactory().createGestureTrajectoryPresenter(
            std::move(view), gesture.getTrajectoryValue(), gesture.getMotionValue(),
            gesture.getStereoWidthValue());
    }

    // The gesture is declared before the presenters and so destroyed after them, which keeps the
    // values they are bound to alive until they are gone.
    Gesture gesture{"Wasp", 60};
    std::shared_ptr<FakeTrajectoryViewState> topView;
    std::shared_ptr<FakeTrajectoryViewState> sideView;
    std::unique_ptr<IPresenter> top;
    std::unique_ptr<IPresenter> side;
};

TEST_F(GestureTrajectoryPresenterTest, EachViewIsShownTheGesturesTrajectoryOnceAtConstruction) {
    for (const auto& view : {topView, sideView}) {
        ASSERT_EQ(view->setCalls.size(), 1u);
        EXPECT_EQ(view->nodes, twoNodes);
        EXPECT_EQ(view->listeners.size(), 1u);
    }
}

TEST_F(GestureTrajectoryPresenterTest,
       AnEditReachesTheOtherViewWhenItEndsAndIsNotHandedBackToItsOwnView) {
    std::vector<TrajectoryNode> moved = twoNodes;
    moved[1].position.x = 0.75f;
    // An edit still under way changes only its own view. The model and the other view wait for its
    // end, so half-finished drags are not committed.
    topView->edit(moved);
    EXPECT_EQ(gesture.getTrajectoryValue().get(), twoNodes);
    EXPECT_EQ(sideView->setCalls.size(), 1u);

    topView->endEdit();
    EXPECT_EQ(gesture.getTrajectoryValue().get(), moved);
    // The raster derived from the trajectory must follow the commit too, and its last point is the
    // moved end node.
    EXPECT_EQ(gesture.getTrajectoryRaster().points.back().x, 0.75f);
    // The sender stays at its one push from construction while the other view gets its second.
    // Handing the nodes back would be a needless reset of an editor that already shows them.
    EXPECT_EQ(topView->setCalls.size(), 1u);
    ASSERT_EQ(sideView->setCalls.size(), 2u);
    EXPECT_EQ(sideView->nodes, moved);
    // Moving a node leaves timing and width alone. Only clearing the path resets them.
    EXPECT_EQ(gesture.getMotionValue().get(), trajectoryEasedMotion);
    EXPECT_EQ(gesture.getStereoWidthValue().get(), spreadWidth);
}

TEST_F(GestureTrajectoryPresenterTest, AnEditThatChangesOnlyAHandleFlagIsStillCommitted) {
    std::vector<TrajectoryNode> flagged = twoNodes;
    // Every position stays the same here, so a comparison of positions alone would take the edit
    // for no change and lose the flag.
    flagged[0].handleOutCustomised = true;
    sideView->finishEdit(flagged);
    EXPECT_EQ(gesture.getTrajectoryValue().get(), flagged);
    EXPECT_EQ(topView->nodes, flagged);
}

TEST_F(GestureTrajectoryPresenterTest,
       ClearingAViewResetsTrajectoryMotionAndWidthAndBothViewsShowTheInitialNode) {
    // An empty path is not stored. It is replaced by the initial trajectory, and motion and width
    // go back with it, since they described the path just removed.
    topView->finishEdit({});
    EXPECT_EQ(gesture.getTrajectoryValue().get(), makeInitialTrajectory());
    EXPECT_EQ(gesture.getMotionValue().get(), makeInitialMotion());
    EXPECT_EQ(gesture.getStereoWidthValue().get(), makeInitialStereoWidth());
    EXPECT_EQ(topView->nodes, makeInitialTrajectory());
    EXPECT_EQ(sideView->nodes, makeInitialTrajectory());
    // The cleared view gets a push as well, because it shows no node while the model now holds the
    // initial one.
    EXPECT_EQ(topView->setCalls.size(), 2u);
    EXPECT_EQ(sideView->setCalls.size(), 2u);
}

TEST_F(GestureTrajectoryPresenterTest,
       RemovingTheOnlyNodeOfTheInitialPathResetsTheCurvesAndShowsTheNodeAgain) {
    // The model already holds what the reset will write, so the trajectory does not differ
    // afterwards. The view must still get its node back, or it would stay empty beside a model
    // that has one.
    gesture.getTrajectoryValue().set(makeInitialTrajectory());
    sideView->finishEdit({});
    EXPECT_EQ(gesture.getTrajectoryValue().get(), makeInitialTrajectory());
    EXPECT_EQ(gesture.getMotionValue().get(), makeInitialMotion());
    EXPECT_EQ(gesture.getStereoWidthValue().get(), makeInitialStereoWidth());
    EXPECT_EQ(sideView->nodes, makeInitialTrajectory());
}

TEST_F(GestureTrajectoryPresenterTest, ATrajectoryReplacedElsewhereReachesBothViews) {
    const std::vector<TrajectoryNode> loaded{trajectoryNodeAt(0.1f, 0.0f, 0.2f)};
    gesture.getTrajectoryValue().set(loaded);
    EXPECT_EQ(topView->nodes, loaded);
    EXPECT_EQ(sideView->nodes, loaded);
}

TEST_F(GestureTrajectoryPresenterTest, DestroyedPresentersHearNothingAndDeleteTheirViews) {
    gesture.getTrajectoryValue().set({trajectoryNodeAt(0.2f, 0.0f, 0.2f)});
    top.reset();
    EXPECT_TRUE(topView->destroyed);
    EXPECT_EQ(topView->listeners.size(), 0u);

    // Only one presenter is gone, and the other must go on following the model.
    gesture.getTrajectoryValue().set(twoNodes);
    EXPECT_EQ(sideView->nodes, twoNodes);
    side.reset();
    // With both presenters gone, even an empty trajectory passes without a reset or a push, so the
    // side view keeps the last nodes it was given.
    gesture.getTrajectoryValue().set({});
    gesture.getMotionValue().set(makeInitialMotion());
    EXPECT_TRUE(sideView->destroyed);
    EXPECT_EQ(sideView->nodes, twoNodes);
}

// The jobs a presenter posts, kept for the test to run piece by piece: each
// work and each end on the test's thread, when the test says.
struct HeldJobs {
    struct Job {
        std::function<void()> work;
        std::function<void()> done;
    };
    // Jobs are run from the front in the order they were posted, unless a test rearranges them.
    std::deque<Job> jobs;
    // Set when a runner over these jobs is destroyed, which shows whether a presenter took its
    // runner along.
    bool runnerGone = false;

    // Runs the first job whole.
    void runFirst() {
        // The queue must not be empty. The job is moved out and removed before it runs, so work
        // that posts more jobs cannot disturb the one being run.
        Job job = std::move(jobs.front());
        jobs.pop_front();
        job.work();
        // Calling an empty function object would throw, so a job without an end is allowed for.
        if (job.done)
            job.done();
    }
    void runAll() {
        // The queue is looked at again after each job, so jobs posted by a running one are run
        // too.
        while (!jobs.empty())
            runFirst();
    }
};

// The runner only forwards to the shared queue. The presenter owns the runner, while the test
// keeps the queue and can look at it after both are gone.
class HeldWork final : public IBackgroundWork {
public:
    explicit HeldWork(std::shared_ptr<HeldJobs> held)
        : held_(std::move(held)) {}
    // Destruction leaves the queued jobs as they are, neither run nor removed.
    ~HeldWork() override { held_->runnerGone = true; }
    HeldWork(const HeldWork&) = delete;
    HeldWork& operator=(const HeldWork&) = delete;

    void post(std::function<void()> work, std::function<void()> done) override {
        held_->jobs.push_back({std::move(work), std::move(done)});
    }
    void stopAll() override {
        // The scope is opened on the flag before the flag is raised, and it stays open until the
        // queue is drained. The jobs thus run whole, work and end, but under a raised stop flag,
        // and a mapping among them must then leave the shown waveform alone.
        const WorkStopScope stopFlag(stop_);
        stop_ = true;
        held_->runAll();
    }

private:
    std::shared_ptr<HeldJobs> held_;
    std::atomic<bool> stop_{false};
};

// The left channel varies and the right one is constant, so a mapping made from the wrong channel
// gives a different waveform.
const std::vector<float> owlLeft{0.1f, -0.9f, 0.3f, 0.0f, 0.5f, -0.2f};
const std::vector<float> owlRight{1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f};
// The position stays at 0.5 from start to end, as a curve whose result must never be shown.
const std::vector<MotionNode> standStill{{0.0f, 0.5f}, {1.0f, 0.5f}};

class GestureTrajectoryWaveformPresenterTest : public ::testing::Test {
protected:
    GestureTrajectoryWaveformPresenterTest() {
        auto view = std::make_unique<test::FakeTrajectoryWaveform>();
        waveform = view->state();
        presenter = gestureEditorFactory().createGestureTrajectoryWaveformPresenter(
            std::move(view), gesture, std::make_unique<HeldWork>(held));
    }

    // The work of the job posted last, left on the runner (its end is not run).
    void runLastWorkOnly() {
        // The job stays in the queue with its work replaced by an empty one. Running it later
        // therefore runs only its end, which imitates a result that is ready but has not yet
        // landed.
        HeldJobs::Job& job = held->jobs.back();
        job.work();
        job.work = [] {};
    }

    Gesture gesture{"Owl", 62};
    std::shared_ptr<HeldJobs> held = std::make_shared<HeldJobs>();
    std::shared_ptr<test::FakeTrajectoryWaveformState> waveform;
    std::unique_ptr<IPresenter> presenter;
};

TEST_F(GestureTrajectoryWaveformPresenterTest, AGestureWithoutASoundShowsNoWaveform) {
    // The expected list holds one empty waveform, not no waveform: construction pushes once even
    // without a sound, and without posting a job.
    EXPECT_EQ(waveform->waveforms, std::vector<std::vector<float>>(1));
    EXPECT_TRUE(held->jobs.empty());
}

TEST_F(GestureTrajectoryWaveformPresenterTest,
       ASoundIsMappedOnTheRunnerFromItsFirstChannelAlongTheMotion) {
    // Setting the clip only posts a job. Nothing may reach the view until the test runs it.
    gesture.setAudioCache(test::sharedClipOf({owlLeft, owlRight}));
    EXPECT_EQ(waveform->waveforms.size(), 1u) << "mapped on the message thread";
    held->runAll();
    ASSERT_EQ(waveform->waveforms.size(), 2u);
    EXPECT_EQ(waveform->waveforms.back(), mapWaveformToPositions(owlLeft, makeInitialMotion()));

    gesture.getMotionValue().set(trajectoryEasedMotion);
    EXPECT_EQ(waveform->waveforms.size(), 2u) << "the old waveform stays until the new lands";
    held->runAll();
    ASSERT_EQ(waveform->waveforms.size(), 3u);
    EXPECT_EQ(waveform->waveforms.back(), mapWaveformToPositions(owlLeft, trajectoryEasedMotion));
    // The two curves must give different waveforms, or a stale result would pass the check before
    // this one.
    EXPECT_NE(waveform->waveforms[1], waveform->waveforms[2]);
}

TEST_F(GestureTrajectoryWaveformPresenterTest, OnlyTheNewestRequestLands) {
    gesture.setAudioCache(test::sharedClipOf({owlLeft}));
    // Asked anew before the first work began: that work gives up.
    gesture.getMotionValue().set(trajectoryEasedMotion);
    // Two jobs are queued, one for the clip and one for the new motion. Both run, yet only the
    // second adds a waveform after the empty one from construction.
    held->runAll();
    EXPECT_EQ(waveform->waveforms,
              (std::vector<std::vector<float>>{
                  {}, mapWaveformToPositions(owlLeft, trajectoryEasedMotion)}));

    // Asked anew after a work finished but before its result landed: the
    // stale result is dropped and the newer one lands, whatever the order.
    gesture.getMotionValue().set(standStill);
    runLastWorkOnly();
    gesture.getMotionValue().set(makeInitialMotion());
    // The queue holds the finished standStill job and then the one for the initial motion. After
    // the swap the newer one lands first, so the older end comes last and would overwrite it if
    // arrival order decided.
    std::swap(held->jobs.front(), held->jobs.back());
    held->runFirst();
    EXPECT_EQ(waveform->waveforms.back(), mapWaveformToPositions(owlLeft, makeInitialMotion()));
    held->runAll();
    // Three waveforms are right: the empty one, the eased one and the initial one.
    EXPECT_EQ(waveform->waveforms.size(), 3u) << "a stale result landed";
    EXPECT_EQ(waveform->waveforms.back(), mapWaveformToPositions(owlLeft, makeInitialMotion()));
}

TEST_F(GestureTrajectoryWaveformPresenterTest,
       AnEmptyClipShowsNothingAtOnceAndAMappingStillUnderWayNeverLands) {
    gesture.setAudioCache(test::sharedClipOf({owlLeft}));
    // One channel without samples leaves nothing to map, so the empty waveform is pushed at once
    // instead of through the runner. That makes two empty ones, and the job already queued for the
    // earlier clip must not add a third.
    gesture.setAudioCache(test::sharedClipOf(std::vector<std::vector<float>>(1)));
    EXPECT_EQ(waveform->waveforms, std::vector<std::vector<float>>(2));
    held->runAll();
    EXPECT_EQ(waveform->waveforms, std::vector<std::vector<float>>(2));
}

TEST_F(GestureTrajectoryWaveformPresenterTest, AFinishedRenderAsksForNothing) {
    // The waveform is drawn from the dry sound, so a new binaural render neither posts a job nor
    // pushes anything.
    gesture.setBinauralCache(test::sharedClipOf({{0.5f, 0.5f}, {0.5f, 0.5f}}));
    EXPECT_TRUE(held->jobs.empty());
    EXPECT_EQ(waveform->waveforms.size(), 1u);
}

TEST_F(GestureTrajectoryWaveformPresenterTest, AStoppedRunnerLeavesTheWaveformShown) {
    gesture.setAudioCache(test::sharedClipOf({owlLeft}));
    held->runAll();
    gesture.getMotionValue().set(trajectoryEasedMotion);
    // The presenter owns its own runner out of reach, so a second one over the same queue does the
    // stopping. The job ends without a push, and the waveform of the initial motion stays.
    HeldWork(held).stopAll();
    EXPECT_EQ(waveform->waveforms.size(), 2u);
    EXPECT_EQ(waveform->waveforms.back(), mapWaveformToPositions(owlLeft, makeInitialMotion()));
}

TEST_F(GestureTrajectoryWaveformPresenterTest,
       ADestroyedPresenterTakesItsRunnerAlongAndHearsNothingMore) {
    gesture.setAudioCache(test::sharedClipOf({owlLeft}));
    presenter.reset();
    EXPECT_TRUE(waveform->destroyed);
    EXPECT_TRUE(held->runnerGone) << "a mapping could still land on the destroyed presenter";
    // The job posted before the reset is thrown away rather than run, as its presenter no longer
    // exists. The queue also has to be empty for the check that later changes post nothing.
    held->jobs.clear();
    gesture.setAudioCache(test::sharedClipOf({{0.5f, 0.5f}}));
    gesture.getMotionValue().set(trajectoryEasedMotion);
    EXPECT_TRUE(held->jobs.empty());
    EXPECT_EQ(waveform->waveforms.size(), 1u);
}

TEST(TrajectoryFramePresenterTest, TheFootprintFollowsWidthAndDepthAndAnyChangeResendsBoth) {
    Value<float> width(12.0f);
    Value<float> depth(8.0f);
    Value<float> height(3.0f);
    auto frame = std::make_unique<test::FakeTrajectoryFrame>();
    auto footprints = frame->state();
    auto elevationFrame = std::make_unique<test::FakeElevationFrame>();
    auto heights = elevationFrame->state();
    const IGestureEditorFactory& factory = gestureEditorFactory();
    auto top = factory.createTrajectoryFramePresenter(std::move(frame), width, depth);
    auto side = factory.createElevationFramePresenter(std::move(elevationFrame), height);

    depth.set(5.0f);
    width.set(4.0f);
    height.set(2.5f);
    using Footprint = std::pair<float, float>;
    // A change of depth alone sends 12 by 5, so the unchanged width goes along, and the later
    // width change sends 4 by 5. The height has a presenter of its own and adds nothing here.
    EXPECT_EQ(footprints->footprints,
              (std::vector<Footprint>{{12.0f, 8.0f}, {12.0f, 5.0f}, {4.0f, 5.0f}}));
    EXPECT_EQ(heights->heights, (std::vector<float>{3.0f, 2.5f}));

    top.reset();
    side.reset();
    width.set(9.0f);
    depth.set(9.0f);
    height.set(9.0f);
    EXPECT_EQ(footprints->footprints.size(), 3u);
    EXPECT_EQ(heights->heights.size(), 2u);
}

TEST(TrajectoryEditEnablePresenterTest, EveryEditorIsDisabledAtEveryTickWhileTheEditorPlayerPlays) {
    test::FakeSamplePlayer player;
    const IGestureEditorFactory& factory = gestureEditorFactory();
    struct Editor {
        std::shared_ptr<test::FakeEnableableState> view;
        std::shared_ptr<test::FakeClock::State> clock;
        std::unique_ptr<IPresenter> presenter;
    };
    // Each editor has its own view, clock and presenter, and the player is all they share.
    std::vector<Editor> editors(4); // top view, side view, motion, stereo width
    for (Editor& editor : editors) {
        auto view = std::make_unique<test::FakeEnableable>();
        auto clock = std::make_unique<test::FakeClock>();
        editor.view = view->state();
        editor.clock = clock->state();
        editor.presenter =
            factory.createTrajectoryEditEnablePresenter(std::move(view), std::move(clock), player);
    }

    for (Editor& editor : editors)
        editor.clock->tick();
    // Setting this flag notifies nobody. The presenters read it at their next tick.
    player.playing = true;
    for (int i = 0; i < 2; ++i) {
        for (Editor& editor : editors)
            editor.clock->tick();
    }
    player.playing = false;
    for (Editor& editor : editors)
        editor.clock->tick();

    // One push comes from construction, one from the idle tick, two from the ticks while playing
    // and one from the tick after. An unchanged state is pushed again at each tick.
    for (const Editor& editor : editors)
        EXPECT_EQ(editor.view->enabledCalls, (std::vector<bool>{true, true, false, false, true}));
}

TEST(TrajectoryEditEnablePresenterTest,
     AnEditorBuiltWhileThePlayerPlaysStartsDisabledAndDestructionPushesNothing) {
    test::FakeSamplePlayer player;
    // The player must be playing before the presenter is built, since the state at construction is
    // what is under test and the clock never ticks here.
    player.playing = true;
    auto view = std::make_unique<test::FakeEnableable>();
    auto clock = std::make_unique<test::FakeClock>();
    auto enabled = view->state();
    auto ticks = clock->state();
    auto presenter = gestureEditorFactory().createTrajectoryEditEnablePresenter(
        std::move(view), std::move(clock), player);
    EXPECT_EQ(enabled->enabledCalls, std::vector<bool>{false});

    presenter.reset();
    EXPECT_TRUE(ticks->destroyed);
    EXPECT_TRUE(enabled->destroyed);
    // Destruction must not enable the editor as a parting step, so the single false remains.
    EXPECT_EQ(enabled->enabledCalls, std::vector<bool>{false});
}

} // namespace
} // namespace tk::qel::core
