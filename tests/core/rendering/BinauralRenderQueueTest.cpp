/*
 * Drives the render queue by hand, with a fake clock, worker and renderer in place of timers,
 * threads and audio work. A submitted job waits until a tick hands it to the worker, work() runs
 * it there, and a later tick delivers the result, so each test chooses exactly how these steps
 * interleave. The tests watch the render states, the readout, the two progress values and the
 * recorded callbacks along the way. The last test uses a real thread instead, because it is about
 * destruction while a render is still going on.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "core/engine/IBinauralRenderer.h"
#include "core/model/sound/AudioClip.h"
#include "core/platform/IWorkerThread.h"
#include "core/rendering/BinauralRenderJob.h"
#include "core/rendering/BinauralRenderQueue.h"
#include "core/rendering/GestureRenderStates.h"
#include "core/rendering/IRenderObserver.h"
#include "support/RecordingValueListener.h"
#include "support/engine/FakeBinauralRenderer.h"
#include "support/platform/FakeClock.h"
#include "support/platform/FakeWorkerThread.h"

namespace tk::qel::core {
namespace {

using test::FakeClock;
using test::FakeWorkerThread;
using test::RecordingValueListener;

// Gestures are identities only: addresses stand in for them.
const Gesture* gestureAt(int index) {
    // The array is static, so an index gives the same address on each call, and the fixture's
    // submit() can turn that address back into the index. Indexes must stay within 0 to 7, and the
    // pointers may be compared but not dereferenced.
    static const char slots[8] = {};
    return reinterpret_cast<const Gesture*>(&slots[index]);
}

class CountingReadoutListener : public IRenderQueueReadout::Listener {
public:
    void renderQueueChanged() override { ++calls; }
    int calls = 0;
};

// The number of blocks is the number of positions the renderer is given. The key goes only into
// the readout item, which lets a test tell a resubmitted job from the earlier one for the same
// gesture.
BinauralRenderJob makeJob(int gesture, std::size_t blocks = 3, int key = 60) {
    BinauralRenderJob job;
    job.gesture = gestureAt(gesture);
    job.source = makeSharedAudioClip(AudioClip({{0.5f, -0.25f}}, 48000.0));
    job.positions.assign(blocks, SphericalPosition{});
    job.roomWidth = 7.0f;
    job.roomHeight = 3.0f;
    job.roomDepth = 9.0f;
    job.absorption = 0.4f;
    job.item = RenderQueueItem{key, "sound " + std::to_string(gesture)};
    return job;
}

// The left track comes from makeJob(). With rightBlocks at 0 the right track stays empty, which
// makes the queue render the stereo clip in a single pass.
BinauralRenderJob makeStereoJob(int gesture, std::size_t leftBlocks, std::size_t rightBlocks) {
    BinauralRenderJob job = makeJob(gesture, leftBlocks);
    job.source = makeSharedAudioClip(AudioClip({{0.5f, 1.0f}, {-1.0f, 0.25f}}, 48000.0));
    job.rightPositions.assign(rightBlocks, SphericalPosition{});
    return job;
}

class BinauralRenderQueueTest : public testing::Test {
protected:
    // The state handles are taken before the move, since the queue then owns the clock, worker and
    // renderer. Being shared, the handles also stay readable after the queue is gone.
    BinauralRenderQueueTest() {
        auto clock = std::make_unique<FakeClock>();
        clockState = clock->state();
        auto worker = std::make_unique<FakeWorkerThread>();
        workerState = worker->state();
        auto fakeRenderer = std::make_unique<test::FakeBinauralRenderer>();
        renderer = fakeRenderer->state();
        // Left the source's channel 0, right channel 0 times the track's
        // length, so the track a pass used shows in the result.
        renderer->output = [](const AudioClip& source, std::size_t positions) {
            // With a first sample of 0.5 and 2 positions, the left channel gets 0.5 and the right
            // one 1.0.
            std::vector<float> right(source.getChannel(0));
            for (float& s : right)
                s *= static_cast<float>(positions);
            return AudioClip({source.getChannel(0), right}, source.getSampleRate());
        };
        queue = std::make_unique<BinauralRenderQueue>(std::move(clock), std::move(worker),
                                                      std::move(fakeRenderer), states);
    }

    // Submits a job whose results are recorded per gesture.
    void submit(BinauralRenderJob job) {
        // The index is recovered from the distance to slot 0, so the job's gesture must come from
        // gestureAt(). It is read before the job is moved away.
        const int index = static_cast<int>(reinterpret_cast<const char*>(job.gesture) -
                                           reinterpret_cast<const char*>(gestureAt(0)));
        // Both lists grow together, so results[i] belongs to the gesture in delivered[i]. An empty
        // optional is recorded as well, which keeps a job that ended without a result apart from
        // one whose callback never ran.
        queue->submit(std::move(job), [this, index](std::optional<AudioClip> clip) {
            delivered.push_back(index);
            results.push_back(std::move(clip));
        });
    }

    void tick() { clockState->tick(); }
    // The worker runs its job to the end.
    void work() { ASSERT_TRUE(workerState->runJob()); }

    // Declared before the queue, and so destroyed after it, because the queue keeps setting states
    // in this object during its life.
    GestureRenderStates states;
    std::shared_ptr<FakeClock::State> clockState;
    std::shared_ptr<FakeWorkerThread::State> workerState;
    std::shared_ptr<test::FakeBinauralRenderer::State> renderer;
    std::unique_ptr<BinauralRenderQueue> queue;
    std::vector<int> delivered;
    std::vector<std::optional<AudioClip>> results;
};

TEST_F(BinauralRenderQueueTest, ConstructionRegistersWithTheClockAndStartsNothing) {
    EXPECT_EQ(clockState->listenerCount(), 1u);
    EXPECT_EQ(workerState->runCount, 0);
    // At rest the batch counts as complete, so the queue progress is 1, while the block progress
    // is 0 because nothing is being rendered.
    EXPECT_EQ(queue->getQueueProgressValue().get(), 1.0f);
    EXPECT_EQ(queue->getBlockProgressValue().get(), 0.0f);
    EXPECT_FALSE(queue->getRunningItem());
    EXPECT_TRUE(queue->getWaitingItems().empty());
    tick();
    EXPECT_EQ(workerState->runCount, 0);
}

// Follows one job through its states: Queued on submission, Rendering from the first tick, and
// Idle once the second tick has delivered it. The running item stays set between those two ticks,
// even after the worker has finished.
TEST_F(BinauralRenderQueueTest, AJobWaitsForATickRunsOnTheWorkerAndIsDeliveredOnTheTickAfter) {
    submit(makeJob(0));
    EXPECT_EQ(states.get(gestureAt(0)), RenderState::Queued);
    EXPECT_EQ(queue->getWaitingItems(), (std::vector<RenderQueueItem>{{60, "sound 0"}}));
    EXPECT_TRUE(renderer->calls.empty());

    tick();
    EXPECT_EQ(states.get(gestureAt(0)), RenderState::Rendering);
    EXPECT_EQ(queue->getRunningItem(), (RenderQueueItem{60, "sound 0"}));
    EXPECT_TRUE(queue->getWaitingItems().empty());
    EXPECT_EQ(workerState->runCount, 1);

    work();
    ASSERT_EQ(renderer->calls.size(), 1u);
    EXPECT_EQ(renderer->calls[0].roomWidth, 7.0f);
    EXPECT_EQ(renderer->calls[0].absorption, 0.4f);
    EXPECT_TRUE(delivered.empty()); // only a tick delivers

    tick();
    ASSERT_EQ(delivered, (std::vector<int>{0}));
    ASSERT_TRUE(results[0]);
    EXPECT_EQ(results[0]->getChannel(0), (std::vector<float>{0.5f, -0.25f}));
    EXPECT_EQ(states.get(gestureAt(0)), RenderState::Idle);
    EXPECT_FALSE(queue->getRunningItem());
}

// The queue's clock sleeps at rest: a submission wakes it, and it needs ticks
// while a job waits or runs, until the last one is delivered.
TEST_F(BinauralRenderQueueTest, ItsClockTicksFromASubmissionUntilTheLastDelivery) {
    EXPECT_FALSE(clockState->listenersNeedTicks()) << "at rest";
    submit(makeJob(0));
    submit(makeJob(1));
    // The second submission wakes the clock too, although the first job is already waiting.
    EXPECT_EQ(clockState->wakes, 2);
    for (int job = 0; job < 2; ++job) {
        EXPECT_TRUE(clockState->listenersNeedTicks()) << job << " waits";
        tick();
        EXPECT_TRUE(clockState->listenersNeedTicks()) << job << " runs";
        work();
        // In the first round this tick delivers job 0 and also starts job 1. The next round's
        // opening tick then meets a busy worker and changes nothing.
        tick();
    }
    EXPECT_EQ(delivered, (std::vector<int>{0, 1}));
    EXPECT_FALSE(clockState->listenersNeedTicks()) << "at rest again";
}

// Each round ticks twice before the worker runs. The first tick raises the run count by one, and
// the second must leave it there, which shows that a tick does not start a second job beside a
// running one.
TEST_F(BinauralRenderQueueTest, JobsRunOneAtATimeInSubmissionOrder) {
    submit(makeJob(0));
    submit(makeJob(1));
    submit(makeJob(2));
    for (int round = 0; round < 3; ++round) {
        tick(); // delivers the previous job (if any) and starts the next
        EXPECT_EQ(workerState->runCount, round + 1);
        tick(); // the worker has not finished: nothing new starts
        EXPECT_EQ(workerState->runCount, round + 1);
        work();
    }
    tick();
    EXPECT_EQ(delivered, (std::vector<int>{0, 1, 2}));
}

TEST_F(BinauralRenderQueueTest, ATickWhileTheWorkerIsStillBusyStartsNothing) {
    // A worker whose last thread outlived its stop time-out.
    auto worker = std::make_unique<FakeWorkerThread>();
    const auto busyState = worker->state();
    // The fake keeps the job until runJob() is called, so this empty job makes the worker busy
    // before the queue has handed it anything. It also accounts for the run count of 1 expected
    // below.
    worker->run([] {});
    auto clock = std::make_unique<FakeClock>();
    const auto busyClock = clock->state();
    GestureRenderStates otherStates;
    auto busyQueue = std::make_unique<BinauralRenderQueue>(
        std::move(clock), std::move(worker), std::make_unique<test::FakeBinauralRenderer>(),
        otherStates);
    busyQueue->submit(makeJob(0), [](std::optional<AudioClip>) {});
    busyClock->tick();
    EXPECT_FALSE(busyQueue->getRunningItem());
    EXPECT_EQ(busyState->runCount, 1);

    ASSERT_TRUE(busyState->runJob()); // the old thread ends at last
    busyClock->tick();
    // The job was kept while the worker was busy, so the first tick after the old thread's end
    // starts it without a new submission.
    EXPECT_TRUE(busyQueue->getRunningItem());
}

TEST_F(BinauralRenderQueueTest, ResubmittingAWaitingGestureReplacesItsJobAtTheBack) {
    submit(makeJob(0));
    submit(makeJob(1));
    // The changed key shows which of the two jobs survived: the waiting list must hold 61 for
    // gesture 0, behind gesture 1, and no longer 60.
    BinauralRenderJob again = makeJob(0, 3, 61);
    submit(std::move(again));
    EXPECT_EQ(queue->getWaitingItems(),
              (std::vector<RenderQueueItem>{{60, "sound 1"}, {61, "sound 0"}}));
    EXPECT_EQ(states.get(gestureAt(0)), RenderState::Queued);
    for (int i = 0; i < 2; ++i) {
        tick();
        work();
    }
    tick();
    EXPECT_EQ(delivered, (std::vector<int>{1, 0})); // the replaced callback never ran
}

TEST_F(BinauralRenderQueueTest,
       ResubmittingWhileTheGestureRendersDropsTheRunningResultAndRendersAgain) {
    submit(makeJob(0, 4));
    tick();
    // The resubmission arrives while the worker is inside the render.
    renderer->afterBlock = [this, done = false]() mutable {
        if (!done) {
            done = true;
            submit(makeJob(0, 4, 62));
        }
    };
    work();
    // The resubmission makes the queue's observer ask the renderer to stop, so the first render
    // ends early. The state is already Queued for the new job, and dropping the old result must
    // not set it back to Idle.
    EXPECT_EQ(renderer->cancelledRenders, 1);
    EXPECT_EQ(renderer->calls.size(), 1u);
    EXPECT_EQ(states.get(gestureAt(0)), RenderState::Queued);

    tick(); // delivers (and drops) the cancelled render, starts the new one
    EXPECT_TRUE(delivered.empty());
    EXPECT_EQ(states.get(gestureAt(0)), RenderState::Rendering);
    EXPECT_EQ(queue->getRunningItem(), (RenderQueueItem{62, "sound 0"}));
    work();
    tick();
    EXPECT_EQ(delivered, (std::vector<int>{0}));
    EXPECT_EQ(renderer->cancelledRenders, 1);
    EXPECT_EQ(states.get(gestureAt(0)), RenderState::Idle);
}

TEST_F(BinauralRenderQueueTest,
       CancellingARunningJobSetsIdleAtOnceButTellsTheReadoutOnlyAtDelivery) {
    CountingReadoutListener readout;
    queue->addListener(&readout);
    submit(makeJob(0));
    tick();
    // Counts are compared with this baseline, because the submission and the start have already
    // notified the listener.
    const int before = readout.calls;

    queue->cancel(gestureAt(0));
    EXPECT_EQ(states.get(gestureAt(0)), RenderState::Idle);
    EXPECT_EQ(readout.calls, before);
    // The worker still holds the job, so the queue cannot start another one yet. The running item
    // and the readout therefore change at the tick that takes the job off the worker, not at the
    // cancel.
    EXPECT_TRUE(queue->getRunningItem()); // still running until delivered

    work();
    // Cancelled before the worker began: the renderer is never set up.
    EXPECT_TRUE(renderer->calls.empty());
    tick();
    EXPECT_EQ(readout.calls, before + 1);
    EXPECT_FALSE(queue->getRunningItem());
    EXPECT_TRUE(delivered.empty());
    // A cancelled job counts as done for the batch; otherwise the progress would stay below 1 with
    // nothing left to run.
    EXPECT_EQ(queue->getQueueProgressValue().get(), 1.0f);
    queue->removeListener(&readout);
}

// Unlike a running job, a waiting one is held by the queue alone, so it can leave the list at
// once, and its single notification comes from within cancel().
TEST_F(BinauralRenderQueueTest, CancellingAWaitingJobRemovesItAndTellsTheReadout) {
    CountingReadoutListener readout;
    queue->addListener(&readout);
    submit(makeJob(0));
    submit(makeJob(1));
    const int before = readout.calls;
    queue->cancel(gestureAt(1));
    EXPECT_EQ(readout.calls, before + 1);
    EXPECT_EQ(states.get(gestureAt(1)), RenderState::Idle);
    EXPECT_EQ(queue->getWaitingItems(), (std::vector<RenderQueueItem>{{60, "sound 0"}}));

    queue->cancel(gestureAt(5)); // nothing of that gesture: no notification
    EXPECT_EQ(readout.calls, before + 1);
    queue->removeListener(&readout);
}

TEST_F(BinauralRenderQueueTest, TheQueueProgressClimbsAcrossABatchAndRestartsAfterIt) {
    RecordingValueListener<float> progress;
    queue->getQueueProgressValue().addListener(&progress);
    submit(makeJob(0));
    submit(makeJob(1));
    submit(makeJob(2));
    for (int i = 0; i < 3; ++i) {
        tick();
        work();
    }
    tick();
    // The value is the number of finished jobs over the batch size, so three jobs give 0, 1/3, 2/3
    // and 1. The listener hears of changes only: the first submission takes the value from 1 to 0,
    // and the next two leave it there.
    EXPECT_EQ(progress.values, (std::vector<float>{0.0f, 1.0f / 3.0f, 2.0f / 3.0f, 1.0f}));

    // The next batch counts from 0 again.
    submit(makeJob(3));
    tick();
    work();
    tick();
    EXPECT_EQ(progress.values,
              (std::vector<float>{0.0f, 1.0f / 3.0f, 2.0f / 3.0f, 1.0f, 0.0f, 1.0f}));
    queue->getQueueProgressValue().removeListener(&progress);
}

// Each channel is halved and rendered as its own mono clip along its own track, and the two stereo
// results are added. The tracks differ in length, 2 against 3 positions, so a pass that used the
// wrong one would show in the right channel.
TEST_F(BinauralRenderQueueTest, AStereoSoundRendersTwoHalvesAlongTheirOwnTracksAndSumsThem) {
    RecordingValueListener<float> blockProgress;
    queue->getBlockProgressValue().addListener(&blockProgress);
    submit(makeStereoJob(0, 2, 3));
    tick();
    // Ticking from inside the render publishes the progress after each block. The worker is busy
    // during these ticks, so they neither deliver the job nor start another.
    renderer->afterBlock = [this] { tick(); }; // the message thread looks on
    work();
    renderer->afterBlock = nullptr;
    tick();

    ASSERT_EQ(renderer->calls.size(), 2u);
    EXPECT_EQ(renderer->calls[0].channels, 1u);
    EXPECT_EQ(renderer->calls[0].samples, (std::vector<float>{0.25f, 0.5f})); // channel 0 halved
    EXPECT_EQ(renderer->calls[0].positions, 2u);
    EXPECT_EQ(renderer->calls[1].samples, (std::vector<float>{-0.5f, 0.125f})); // channel 1 halved
    EXPECT_EQ(renderer->calls[1].positions, 3u);

    ASSERT_EQ(results.size(), 1u);
    ASSERT_TRUE(results[0]);
    EXPECT_EQ(results[0]->getChannel(0), (std::vector<float>{0.25f - 0.5f, 0.5f + 0.125f}));
    // The fake multiplies the right channel by the track length, so the first sample is 0.25 * 2 -
    // 0.5 * 3 = -1.0 and the second is 0.5 * 2 + 0.125 * 3 = 1.375.
    EXPECT_EQ(results[0]->getChannel(1),
              (std::vector<float>{0.25f * 2 - 0.5f * 3, 0.5f * 2 + 0.125f * 3}));

    // Pass 0 covers 0..0.5 (two blocks), pass 1 covers 0.5..1 (three).
    const std::vector<float> expected{0.25f, 0.5f, 0.5f + 0.5f / 3.0f, 0.5f + 1.0f / 3.0f,
                                      1.0f,  0.0f};
    // Block 1 of 2 in the first pass gives 0.5 * 1/2 = 0.25, and block 1 of 3 in the second gives
    // 0.5 + 0.5/3, about 0.667. The closing 0 comes from the delivery, which resets the value.
    ASSERT_EQ(blockProgress.values.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_FLOAT_EQ(blockProgress.values[i], expected[i]) << i;
    queue->getBlockProgressValue().removeListener(&blockProgress);
}

// Two passes need both a second channel and a right track. The mono clip's five right positions go
// unused, and the stereo clip without a right track is passed on with both channels.
TEST_F(BinauralRenderQueueTest, AMonoSourceOrAMissingRightTrackRendersInOnePass) {
    BinauralRenderJob monoWithRight = makeJob(0, 2);
    monoWithRight.rightPositions.assign(5, SphericalPosition{});
    submit(std::move(monoWithRight));
    submit(makeStereoJob(1, 2, 0));
    for (int i = 0; i < 2; ++i) {
        tick();
        work();
    }
    tick();
    ASSERT_EQ(renderer->calls.size(), 2u);
    EXPECT_EQ(renderer->calls[0].channels, 1u);
    EXPECT_EQ(renderer->calls[0].positions, 2u);
    EXPECT_EQ(renderer->calls[1].channels, 2u); // the renderer mixes it down itself
    EXPECT_EQ(delivered, (std::vector<int>{0, 1}));
}

// A sound with only one half rendered would be wrong, so an empty first pass ends the whole job.
// The callback still runs, with an empty optional, unlike after a cancel, when it is not called.
TEST_F(BinauralRenderQueueTest, APassThatGivesNothingEndsTheJobWithNoResult) {
    renderer->nothingOnCall = 1;
    submit(makeStereoJob(0, 2, 2));
    tick();
    work();
    tick();
    EXPECT_EQ(renderer->calls.size(), 1u); // the second pass never ran
    ASSERT_EQ(delivered, (std::vector<int>{0}));
    EXPECT_FALSE(results[0]);
    EXPECT_EQ(states.get(gestureAt(0)), RenderState::Idle);
}

TEST_F(BinauralRenderQueueTest, ARenderThatThrowsEndsItsJobWithNoResultAndTheQueueGoesOn) {
    renderer->throwOnCall = 1;
    submit(makeJob(0));
    submit(makeJob(1));
    tick();
    work();
    tick();
    ASSERT_EQ(delivered, (std::vector<int>{0}));
    EXPECT_FALSE(results[0]);
    EXPECT_EQ(states.get(gestureAt(0)), RenderState::Idle);
    // The tick that delivers the failed job also starts the next one, so an exception on the
    // worker must leave the queue able to go on.
    EXPECT_EQ(states.get(gestureAt(1)), RenderState::Rendering);
    work();
    tick();
    ASSERT_EQ(delivered, (std::vector<int>{0, 1}));
    EXPECT_TRUE(results[1]);
}

// The job still goes through the worker and is delivered in the normal way; only the renderer call
// is left out.
TEST_F(BinauralRenderQueueTest, AJobWithoutASourceClipEndsWithNoResult) {
    BinauralRenderJob job = makeJob(0);
    job.source = nullptr;
    submit(std::move(job));
    tick();
    work();
    tick();
    ASSERT_EQ(delivered, (std::vector<int>{0}));
    EXPECT_FALSE(results[0]);
    EXPECT_TRUE(renderer->calls.empty());
}

TEST_F(BinauralRenderQueueTest, ATotalOfZeroBlocksCountsAsNoProgress) {
    submit(makeJob(0));
    tick();
    // The queue is itself the observer the renderer reports to, so the test can call it directly.
    // The answer true means that the render may go on.
    EXPECT_TRUE(queue->blockRendered(1, 2));
    tick();
    EXPECT_EQ(queue->getBlockProgressValue().get(), 0.5f);
    // A total of 0 has no fraction, so the progress falls from 0.5 to 0 instead of being divided
    // by zero.
    EXPECT_TRUE(queue->blockRendered(3, 0));
    tick();
    EXPECT_EQ(queue->getBlockProgressValue().get(), 0.0f);
}

// Submission, start and delivery give one notification each. A listener stored twice would count
// two per step, and one still stored after its removal would count the last submission.
TEST_F(BinauralRenderQueueTest, ReadoutListenersAreKeptOnceAndNullIsIgnored) {
    CountingReadoutListener readout;
    queue->addListener(&readout);
    queue->addListener(&readout);
    queue->addListener(nullptr);
    submit(makeJob(0)); // one notification
    EXPECT_EQ(readout.calls, 1);
    tick(); // started
    EXPECT_EQ(readout.calls, 2);
    work();
    tick(); // delivered
    EXPECT_EQ(readout.calls, 3);
    queue->removeListener(&readout);
    queue->removeListener(&readout);
    submit(makeJob(1));
    EXPECT_EQ(readout.calls, 3);
}

TEST_F(BinauralRenderQueueTest, DestructionStopsTheRunningRenderAndCallsNoCallback) {
    submit(makeJob(0, 100));
    submit(makeJob(1));
    tick();
    int blocks = 0;
    renderer->afterBlock = [&blocks] { ++blocks; };
    // The first job was handed to the worker but not run, as work() was never called, and the
    // second still waits. Destruction has to deal with both without calling their callbacks.
    queue.reset();
    // The render saw the cancel before the renderer was set up.
    EXPECT_EQ(blocks, 0);
    EXPECT_TRUE(renderer->calls.empty());
    EXPECT_TRUE(delivered.empty());
    // These reads go through the shared state handles, which outlive the queue's own objects. The
    // stop count has a lower bound only, so stopping the worker more than once is allowed.
    EXPECT_GE(workerState->stopCount, 1);
    EXPECT_FALSE(workerState->hasJob());
    EXPECT_TRUE(workerState->destroyed);
    EXPECT_TRUE(clockState->destroyed);
}

// A worker on a real thread whose stop() gives up after a short time-out
// without ending the thread, as the platform's does after its time-out.
class ImpatientWorkerThread : public IWorkerThread {
public:
    // The thread uses this object's busy flag to its very end, so it must be joined before the
    // members go. Destroying a std::thread that is still joinable would also end the program.
    ~ImpatientWorkerThread() override {
        if (thread_.joinable())
            thread_.join();
    }
    void run(std::function<void()> job) override {
        // A finished thread stays joinable until it is joined, and assigning over a joinable
        // std::thread ends the program. If the earlier job still runs, this call waits for it.
        if (thread_.joinable())
            thread_.join();
        // Set before the thread starts, so isBusy() is already true when run() returns, and a very
        // short job cannot have its false overwritten by a late true.
        busy_.store(true);
        thread_ = std::thread([this, job = std::move(job)] {
            job();
            busy_.store(false);
        });
    }
    bool isBusy() const override { return busy_.load(); }
    void stop() override {
        ++stops;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::atomic<int> stops{0};

private:
    std::thread thread_;
    std::atomic<bool> busy_{false};
};

// A renderer that takes its time over every block.
class SlowRenderer : public IBinauralRenderer {
public:
    // The flags belong to the test, because the queue destroys the renderer and the test reads
    // them afterwards.
    SlowRenderer(std::atomic<bool>& finished, std::atomic<bool>& finishedBeforeDestruction)
        : finished_(finished)
        , finishedBeforeDestruction_(finishedBeforeDestruction) {}
    // Keeps whether render() had got past its loop when the renderer was destroyed. A false here
    // means that the renderer went away under a running render.
    ~SlowRenderer() override { finishedBeforeDestruction_.store(finished_.load()); }
    std::optional<AudioClip> render(const AudioClip& source,
                                    const std::vector<SphericalPosition>& positions, float, float,
                                    float, float, const RenderOptionsData&,
                                    IRenderObserver& observer) override {
        started.store(true);
        for (std::size_t i = 0; i < positions.size(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            // A false answer is the only early way out: the test's 1000 blocks of 20 ms would
            // otherwise take at least 20 seconds.
            if (!observer.blockRendered(i + 1, positions.size()))
                break;
        }
        finished_.store(true);
        return AudioClip({source.getChannel(0)}, 48000.0);
    }
    std::atomic<bool> started{false};

private:
    std::atomic<bool>& finished_;
    std::atomic<bool>& finishedBeforeDestruction_;
};

// Since stop() returns while the thread is still rendering, the queue cannot rely on it and must
// wait for the render itself before it lets go of the renderer.
TEST(BinauralRenderQueue, DestructionWaitsForARenderThatOutlivesTheWorkersTimeOut) {
    std::atomic<bool> finished{false};
    std::atomic<bool> finishedBeforeDestruction{false};
    GestureRenderStates states;
    auto worker = std::make_unique<ImpatientWorkerThread>();
    ImpatientWorkerThread* workerView = worker.get();
    auto renderer = std::make_unique<SlowRenderer>(finished, finishedBeforeDestruction);
    SlowRenderer* rendererView = renderer.get();
    auto clock = std::make_unique<FakeClock>();
    const auto clockState = clock->state();
    auto queue = std::make_unique<BinauralRenderQueue>(std::move(clock), std::move(worker),
                                                       std::move(renderer), states);
    bool called = false;
    queue->submit(makeJob(0, 1000), [&called](std::optional<AudioClip>) { called = true; });
    clockState->tick();
    // The render must really have begun. A cancel that came earlier would keep the renderer from
    // being called, and its finished flag would stay false.
    while (!rendererView->started.load())
        std::this_thread::yield();
    EXPECT_EQ(workerView->stops.load(), 0);

    queue.reset(); // the render needs up to one block (20 ms) to see the flag
    // The raw views of the worker and renderer point to destroyed objects from here on, so only
    // the test's own flags are read.
    EXPECT_TRUE(finishedBeforeDestruction.load());
    EXPECT_FALSE(called);
}

} // namespace
} // namespace tk::qel::core
