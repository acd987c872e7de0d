/*
 * Checks how render progress reaches the views: a state for each gesture's card, a percentage, a
 * bar, and two text lines about the render queue. The card and progress tests set the states and
 * values directly and read what the fake views recorded. The queue tests use a real render queue
 * over a fake clock and worker: submit() makes a job wait, a tick starts it, the worker runs it,
 * and the next tick delivers it. The helpers keep to that order, and a job is not finished for the
 * views until its delivery tick.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/engine/IBinauralRenderer.h"
#include "core/factory/IGestureListFactory.h"
#include "core/factory/IInspectorFactory.h"
#include "core/factory/IWidgetPresenterFactory.h"
#include "core/model/gesture/Gesture.h"
#include "core/model/room/Room.h"
#include "core/model/sound/AudioClip.h"
#include "core/rendering/BinauralRenderQueue.h"
#include "core/rendering/GestureRenderStates.h"
#include "core/rendering/IRenderObserver.h"
#include "core/values/IPresenter.h"
#include "core/values/Value.h"
#include "support/engine/FakeBinauralRenderer.h"
#include "support/platform/FakeClock.h"
#include "support/platform/FakeJsonSerializer.h"
#include "support/platform/FakeWorkerThread.h"
#include "support/views/FakeGestureRenderStates.h"
#include "support/views/FakeLabel.h"
#include "support/views/FakeProgressBar.h"

namespace tk::qel::core {
namespace {

using States = std::vector<RenderState>;

class GestureRenderStatePresenterTest : public ::testing::Test {
protected:
    void build() {
        // The view stays a member of the fixture here and is not moved into the presenter, so
        // shown() can ask it directly.
        presenter = gestureListFactory().createGestureRenderStatePresenter(view, room, states);
    }
    const std::vector<States>& shown() const { return view.state()->stateLists; }

    Room room{std::make_unique<test::FakeJsonSerializer>()};
    GestureRenderStates states;
    test::FakeGestureRenderStates view;
    std::unique_ptr<IPresenter> presenter;
};

TEST_F(GestureRenderStatePresenterTest, ARoomWithoutGesturesShowsAnEmptyList) {
    build();
    // One push is made even for an empty room: a list of lists that holds one empty list.
    EXPECT_EQ(shown(), std::vector<States>{States{}});
}

TEST_F(GestureRenderStatePresenterTest,
       EachGestureShowsItsStateInListOrderAsStatesAndTheListChange) {
    room.addGesture("A", 60);
    room.addGesture("B", 61);
    room.addGesture("C", 62);
    // Set before build(), so the first push has to read states that already exist, not just later
    // changes.
    states.set(&room.getGesture(2), RenderState::Rendering);
    build();
    EXPECT_EQ(shown().back(),
              (States{RenderState::Idle, RenderState::Idle, RenderState::Rendering}));

    states.set(&room.getGesture(0), RenderState::Queued);
    EXPECT_EQ(shown().back(),
              (States{RenderState::Queued, RenderState::Idle, RenderState::Rendering}));
    states.set(&room.getGesture(2), RenderState::AwaitingPlayerStop);
    EXPECT_EQ(shown().back(),
              (States{RenderState::Queued, RenderState::Idle, RenderState::AwaitingPlayerStop}));

    // Removes B from the middle. C moves from index 2 to 1 and keeps its state, because states are
    // held by gesture and not by position.
    room.removeGesture(1);
    EXPECT_EQ(shown().back(), (States{RenderState::Queued, RenderState::AwaitingPlayerStop}));
    // One push from build(), one for each of the two state changes and one for the removal; adding
    // the gestures came before build().
    EXPECT_EQ(shown().size(), 4u);
}

// A failed render shows on its card until it is tried again (queued,
// rendering) or the fault clears.
TEST_F(GestureRenderStatePresenterTest, AGestureWithAFaultShowsFailedWhileNothingElseIsUnderWay) {
    room.addGesture("A", 60);
    room.addGesture("B", 61);
    build();
    states.setFault(&room.getGesture(1), "The render failed.");
    EXPECT_EQ(shown().back(), (States{RenderState::Idle, RenderState::Failed}));
    for (const RenderState underWay :
         {RenderState::Queued, RenderState::Rendering, RenderState::AwaitingPlayerStop}) {
        // The fault is still set during this loop: a render under way hides it but does not clear
        // it.
        states.set(&room.getGesture(1), underWay);
        EXPECT_EQ(shown().back(), (States{RenderState::Idle, underWay}));
    }
    // Back at Idle with the fault still set, the card must show Failed again; it takes the empty
    // fault text below to end that.
    states.set(&room.getGesture(1), RenderState::Idle);
    EXPECT_EQ(shown().back(), (States{RenderState::Idle, RenderState::Failed}));
    states.setFault(&room.getGesture(1), "");
    EXPECT_EQ(shown().back(), (States{RenderState::Idle, RenderState::Idle}));
}

TEST_F(GestureRenderStatePresenterTest, ADestroyedPresenterHearsNeitherTheRoomNorTheStates) {
    room.addGesture("A", 60);
    build();
    presenter.reset();
    states.set(&room.getGesture(0), RenderState::Queued);
    room.addGesture("B", 61);
    // The states and the list both change after the reset, yet the count stays at the one push
    // from build().
    room.removeGesture(0);
    EXPECT_EQ(shown().size(), 1u);
}

// The ratio is held between 0 and 1, multiplied by 100 and rounded: 0.004 is 0.4 and reads 0%,
// 0.005 is 0.5 and reads 1%, 0.995 is 99.5 and reads 100%. NaN has to read 0%.
TEST(PercentLabelPresenterTest, TheProgressReadsAsAWholePercentageRoundedHalfAwayFromZero) {
    struct Case {
        float ratio;
        const char* text;
    };
    const Case cases[] = {
        {0.0f, "0%"},    {0.004f, "0%"},
        {0.005f, "1%"},  {0.5f, "50%"},
        {0.994f, "99%"}, {0.995f, "100%"},
        {1.0f, "100%"},  {1.7f, "100%"},
        {-0.3f, "0%"},   {std::numeric_limits<float>::quiet_NaN(), "0%"},
    };
    for (const Case& c : cases) {
        Value<float> progress(c.ratio);
        auto view = std::make_unique<test::FakeLabel>();
        auto label = view->state();
        auto presenter =
            widgetPresenterFactory().createPercentLabelPresenter(std::move(view), progress);
        EXPECT_EQ(label->texts, std::vector<std::string>{c.text}) << c.ratio;
    }
}

// The render panel: a percentage and a bar over the queue's block progress.
TEST(RenderPanelPresentersTest, PercentageAndBarFollowTheProgressUntilTheirPresentersAreDestroyed) {
    Value<float> progress(0.0f);
    auto labelView = std::make_unique<test::FakeLabel>();
    auto barView = std::make_unique<test::FakeProgressBar>();
    auto label = labelView->state();
    auto bar = barView->state();
    const IWidgetPresenterFactory& factory = widgetPresenterFactory();
    auto percent = factory.createPercentLabelPresenter(std::move(labelView), progress);
    auto meter = inspectorFactory().createRenderProgressPresenter(std::move(barView), progress);
    progress.set(0.25f);
    // Above the full range on purpose: the label stops at 100%, while the bar is handed 1.5 as it
    // is.
    progress.set(1.5f);
    percent.reset();
    meter.reset();
    // The value lives on after both presenters, so a forgotten listener would add a fourth entry
    // to the lists below.
    progress.set(0.75f);
    EXPECT_EQ(label->texts, (std::vector<std::string>{"0%", "25%", "100%"}));
    EXPECT_EQ(bar->progresses, (std::vector<float>{0.0f, 0.25f, 1.5f}));
    EXPECT_TRUE(label->destroyed);
    EXPECT_TRUE(bar->destroyed);
}

// The inspector's render panel over a real render queue, driven by a fake
// clock and a fake worker.
class RenderQueuePresenterTest : public ::testing::Test {
protected:
    // The states of the clock, worker and labels are fetched before their owners are moved away.
    // The queue has to exist before the presenter, which follows it by reference.
    RenderQueuePresenterTest() {
        auto clock = std::make_unique<test::FakeClock>();
        auto worker = std::make_unique<test::FakeWorkerThread>();
        ticks = clock->state();
        work = worker->state();
        queue = std::make_unique<BinauralRenderQueue>(
            std::move(clock), std::move(worker), std::make_unique<test::FakeBinauralRenderer>(),
            states);
        auto currentView = std::make_unique<test::FakeLabel>();
        auto queueView = std::make_unique<test::FakeLabel>();
        current = currentView->state();
        line = queueView->state();
        presenter = inspectorFactory().createRenderQueuePresenter(std::move(currentView),
                                                                  std::move(queueView), *queue);
    }

    void submit(const Gesture& gesture, int key, const std::string& name) {
        BinauralRenderJob job;
        job.gesture = &gesture;
        // A short clip of 512 equal samples is enough, as the renderer is a fake.
        job.source = makeSharedAudioClip(AudioClip({std::vector<float>(512, 0.25f)}, 48000.0));
        job.positions.resize(2);
        // The key and sample name here are what the lines show: key 60 reads C4, although the
        // gesture itself is named C.
        job.item = {key, name};
        // The result is dropped, since these tests look at the labels and not at the rendered
        // clip.
        queue->submit(std::move(job), [](std::optional<AudioClip>) {});
    }

    // The worker finishes the running job; the next tick delivers it.
    void finishRunningJob() {
        // A fatal assertion in a helper leaves the helper alone, so without a running job the tick
        // is skipped but the calling test goes on.
        ASSERT_TRUE(work->runJob());
        ticks->tick();
    }

    // Needs at least one text in the list, which the presenter provides by setting both labels
    // when it is made.
    const std::string& currentText() const { return current->texts.back(); }
    const std::string& queueText() const { return line->texts.back(); }

    // Declared before queue, which is built on it, so it outlives the queue.
    GestureRenderStates states;
    std::shared_ptr<test::FakeClock::State> ticks;
    std::shared_ptr<test::FakeWorkerThread::State> work;
    std::unique_ptr<BinauralRenderQueue> queue;
    std::shared_ptr<test::FakeLabelState> current;
    std::shared_ptr<test::FakeLabelState> line;
    std::unique_ptr<IPresenter> presenter;
    Gesture c4{"C", 60};
    Gesture d4{"D", 62};
    Gesture e4{"E", 64};
};

TEST_F(RenderQueuePresenterTest, AnEmptyQueueShowsTwoEmptyLines) {
    EXPECT_EQ(current->texts, std::vector<std::string>{""});
    EXPECT_EQ(line->texts, std::vector<std::string>{""});
}

TEST_F(RenderQueuePresenterTest, ThreeJobsShowTheRunningOneAndOneFewerWaitingAfterEachDelivery) {
    submit(c4, 60, "rain.wav");
    submit(d4, 62, "wind.wav");
    submit(e4, 64, "");
    // Starts the first job; the other two stay behind it in the order they were submitted.
    ticks->tick();
    EXPECT_EQ(currentText(), "C4 \xC2\xB7 rain.wav \xE2\x80\x94 binaural + reflections");
    // The running job is listed first but not counted as waiting. The literal is split because a
    // hex escape takes in each hex digit that follows, and the D of D4 or the E of E4 would become
    // part of it.
    EXPECT_EQ(queueText(), "queue C4\xE2\x80\xBA"
                           "D4\xE2\x80\xBA"
                           "E4 (2 waiting)");

    // One tick both delivers C4 and starts D4, so the lines go from one job to the next with no
    // empty text left showing.
    finishRunningJob();
    EXPECT_EQ(currentText(), "D4 \xC2\xB7 wind.wav \xE2\x80\x94 binaural + reflections");
    EXPECT_EQ(queueText(), "queue D4\xE2\x80\xBA"
                           "E4 (1 waiting)");

    finishRunningJob();
    EXPECT_EQ(currentText(), "E4 \xE2\x80\x94 binaural + reflections"); // no sample name known
    // With no job waiting, the count in brackets is left out.
    EXPECT_EQ(queueText(), "queue E4");

    finishRunningJob();
    EXPECT_EQ(currentText(), "");
    EXPECT_EQ(queueText(), "");
}

TEST_F(RenderQueuePresenterTest, WaitingJobsAloneAreListedWithoutARunningOne) {
    submit(c4, 60, "rain.wav");
    submit(d4, 62, "wind.wav");
    EXPECT_EQ(currentText(), "");
    // No tick has come, so neither job runs and both count as waiting.
    EXPECT_EQ(queueText(), "queue C4\xE2\x80\xBA"
                           "D4 (2 waiting)");
}

TEST_F(RenderQueuePresenterTest, ACancelledRunningJobKeepsItsLineUntilTheDeliveryTick) {
    submit(c4, 60, "rain.wav");
    ticks->tick();
    const std::size_t shown = current->texts.size();
    queue->cancel(&c4);
    // Cancelling does not touch the current line, since the worker still has the job.
    EXPECT_EQ(current->texts.size(), shown);
    EXPECT_EQ(queueText(), "queue C4");

    // The cancelled job leaves the queue the same way as a finished one: the worker ends it and a
    // tick delivers it.
    finishRunningJob();
    EXPECT_EQ(currentText(), "");
    EXPECT_EQ(queueText(), "");
}

TEST_F(RenderQueuePresenterTest,
       TheCurrentLineIsSetBeforeTheQueueLineAndADestroyedPresenterSetsNeither) {
    EXPECT_EQ(current->texts.size(), line->texts.size());
    submit(c4, 60, "rain.wav");
    // Submitting sets both labels, even though the current line is still empty while the job
    // waits.
    EXPECT_EQ(current->texts.size(), 2u);
    EXPECT_EQ(line->texts.size(), 2u);

    presenter.reset();
    EXPECT_TRUE(current->destroyed);
    EXPECT_TRUE(line->destroyed);
    ticks->tick();
    // The queue goes on without its presenter and still starts, runs and delivers the job; the
    // label lists must not grow.
    finishRunningJob();
    EXPECT_EQ(line->texts.size(), 2u);
}

TEST_F(RenderQueuePresenterTest, ThePercentageOfTheBlockProgressReadsZeroWhileNothingRenders) {
    auto view = std::make_unique<test::FakeLabel>();
    // This second presenter follows the fixture's queue and is destroyed at the end of the test
    // body, before the queue is.
    auto label = view->state();
    auto percent = widgetPresenterFactory().createPercentLabelPresenter(
        std::move(view), queue->getBlockProgressValue());
    EXPECT_EQ(label->texts, std::vector<std::string>{"0%"});
}

} // namespace
} // namespace tk::qel::core
