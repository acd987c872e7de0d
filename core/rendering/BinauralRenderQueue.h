#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/model/sound/AudioClip.h"
#include "core/platform/IClock.h"
#include "core/rendering/BinauralRenderJob.h"
#include "core/rendering/IBinauralRenderQueue.h"
#include "core/rendering/IRenderObserver.h"
#include "core/rendering/IRenderQueueReadout.h"
#include "core/values/Listeners.h"
#include "core/values/Value.h"

namespace tk::qel::core {

class GestureRenderStates;
class IBinauralRenderer;
class IWorkerThread;

// Runs binaural renders one at a time on a background worker, in submission
// order, and delivers each result on a clock tick on the message thread.
//
// Life of a job: submit -> waiting -> running (started by a tick that finds
// no running job and an idle worker) -> delivered by the first tick after the
// worker finished it; or removed by cancel while waiting; or, when cancelled
// while running, flagged, stopped at the renderer's next block and dropped at
// delivery (no callback, no render-state change). A stereo source with a
// right-ear track renders in two passes, one per channel, summed.
//
// A render that throws ends its job like one that gave nothing: the callback
// receives an empty optional and the gesture's state returns to Idle.
//
// Progress: the queue progress is completed / (completed + pending) over the
// current batch (1 when nothing is pending); the block progress is the
// running job's fraction 0..1 (across both passes), 0 while none runs. Both
// change only on ticks, submissions and cancellations.
//
// Threads: everything runs on the message thread except the worker's job
// (renderRunningJob) and blockRendered, which run on the worker. The running
// entry and the result slot are handed over through `done_` alone: the worker
// reads the running job and fills the result slot before it stores done
// (release); the message thread moves them out only after it loads done as
// true (acquire). Destruction asks the running render to stop and waits until
// the worker is idle: the worker is never left running against a destroyed
// queue.
class BinauralRenderQueue final : public IBinauralRenderQueue,
                                  public IRenderQueueReadout,
                                  public IClock::Listener,
                                  public IRenderObserver {
public:
    struct Entry {
        BinauralRenderJob job;
        std::function<void(std::optional<AudioClip>)> onDone;
    };

    // Registers with the clock; starts nothing and notifies nobody.
    BinauralRenderQueue(std::unique_ptr<IClock> clock, std::unique_ptr<IWorkerThread> worker,
                        std::unique_ptr<IBinauralRenderer> renderer,
                        GestureRenderStates& renderStates);
    // Stops listening to the clock, flags the running render, waits for the
    // worker to become idle, then drops everything without calling a
    // callback.
    ~BinauralRenderQueue() override;

    BinauralRenderQueue(const BinauralRenderQueue&) = delete;
    BinauralRenderQueue& operator=(const BinauralRenderQueue&) = delete;

    // IBinauralRenderQueue [message thread].
    void submit(BinauralRenderJob job,
                std::function<void(std::optional<AudioClip>)> onDone) override;
    void cancel(const Gesture* gesture) override;

    // IRenderQueueReadout [message thread].
    std::optional<RenderQueueItem> getRunningItem() const override;
    std::vector<RenderQueueItem> getWaitingItems() const override;
    void addListener(IRenderQueueReadout::Listener* listener) override;
    void removeListener(IRenderQueueReadout::Listener* listener) override;

    // IClock::Listener [message thread]: delivers a finished job, starts the
    // next one, publishes progress; ticks are needed while a job runs or
    // waits (a submission wakes the clock).
    void tick() override;
    bool needsTicks() const override;

    // IRenderObserver [render worker]: stores the progress; false once the
    // running job is cancelled.
    bool blockRendered(std::size_t done, std::size_t total) override;

    // [message thread] 0..1 over the current batch; 1 at rest.
    IValue<float>& getQueueProgressValue() { return queueProgress_; }
    // [message thread] 0..1 within the running job; 0 at rest.
    IValue<float>& getBlockProgressValue() { return blockProgress_; }

private:
    void deliver();
    void startNext();
    void publishProgress();
    void notifyReadout();
    // [render worker]
    void renderRunningJob();
    std::optional<AudioClip> render(const BinauralRenderJob& job);
    std::optional<AudioClip> renderPass(const AudioClip& source,
                                        const std::vector<SphericalPosition>& positions,
                                        const BinauralRenderJob& job, std::size_t passIndex,
                                        std::size_t passCount);
    // Pass `channel` of two: the channel at half level, rendered along
    // `positions`.
    std::optional<AudioClip> renderChannel(const AudioClip& source, std::size_t channel,
                                           const std::vector<SphericalPosition>& positions,
                                           const BinauralRenderJob& job);

    // Destroyed in reverse: result slot, listeners, running and waiting
    // entries, values, renderer, worker, clock.
    std::unique_ptr<IClock> clock_;
    std::unique_ptr<IWorkerThread> worker_;
    std::unique_ptr<IBinauralRenderer> renderer_;
    GestureRenderStates& renderStates_;
    Value<float> queueProgress_{1.0f};
    Value<float> blockProgress_{0.0f};
    // [message thread]
    std::vector<Entry> waiting_;
    // Written by the message thread while no job runs (done_ true or no
    // worker job); read by the worker while it renders.
    std::optional<Entry> running_;
    ListenerSet<IRenderQueueReadout::Listener> listeners_;
    // [message thread] the running job was cancelled or superseded.
    bool runningCancelled_ = false;
    // [message thread] jobs delivered since the queue was last empty.
    std::size_t completed_ = 0;
    // Written by the worker before it stores done_; read by the message thread
    // after it has seen done_.
    std::optional<AudioClip> result_;
    // [render worker] The pass being rendered and the number of passes.
    std::size_t passIndex_ = 0;
    std::size_t passCount_ = 1;
    // Worker writes true (release) after filling result_; the message thread
    // reads it (acquire) and clears it while no job runs.
    std::atomic<bool> done_{false};
    // Message thread writes (release); the worker reads it (acquire) every
    // block.
    std::atomic<bool> cancelRequested_{false};
    // Worker writes (release) every block; the message thread reads (acquire).
    std::atomic<float> progress_{0.0f};
};

} // namespace tk::qel::core
