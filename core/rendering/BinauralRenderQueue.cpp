/*
 * Takes render jobs on the message thread, has a worker render them one after another, and hands
 * the results back on clock ticks. submit appends an entry and wakes the clock; tick first
 * collects a finished job, then starts the one at the front. On the worker, render picks one pass
 * or two, and the renderer reports back through blockRendered, which both stores the progress and
 * passes on a cancel. The entry being rendered stays in running_ until a tick collects it, even
 * after it was cancelled.
 */
#include "core/rendering/BinauralRenderQueue.h"

#include <algorithm>
#include <utility>

#include "core/engine/IBinauralRenderer.h"
#include "core/platform/BackgroundFreeing.h"
#include "core/platform/IWorkerThread.h"
#include "core/platform/WorkStopScope.h"
#include "core/rendering/GestureRenderStates.h"

namespace tk::qel::core {

BinauralRenderQueue::BinauralRenderQueue(std::unique_ptr<IClock> clock,
                                         std::unique_ptr<IWorkerThread> worker,
                                         std::unique_ptr<IBinauralRenderer> renderer,
                                         GestureRenderStates& renderStates)
    : clock_(std::move(clock))
    , worker_(std::move(worker))
    , renderer_(std::move(renderer))
    , renderStates_(renderStates) {
    clock_->addListener(this);
}

BinauralRenderQueue::~BinauralRenderQueue() {
    // Leaving the clock first means no tick can deliver a result or start another job while the
    // queue is going away.
    clock_->removeListener(this);
    cancelRequested_.store(true, std::memory_order_release);
    // The job reads this queue's members until it returns: wait for it
    // however long the render takes to see the flag (it checks every block).
    worker_->stop();
    while (worker_->isBusy())
        worker_->stop();
}

void BinauralRenderQueue::submit(BinauralRenderJob job,
                                 std::function<void(std::optional<AudioClip>)> onDone) {
    const Gesture* gesture = job.gesture;
    // Drops the gesture's earlier job, so that a gesture has at most one job whose result will be
    // delivered. This has to come before Queued is set, because cancel leaves the gesture Idle.
    cancel(gesture);
    renderStates_.set(gesture, RenderState::Queued);
    waiting_.push_back(Entry{std::move(job), std::move(onDone)});
    publishProgress();
    notifyReadout();
    clock_->wake();
}

void BinauralRenderQueue::cancel(const Gesture* gesture) {
    const std::size_t before = waiting_.size();
    waiting_.erase(
        std::remove_if(waiting_.begin(), waiting_.end(),
                       [gesture](const Entry& entry) { return entry.job.gesture == gesture; }),
        waiting_.end());
    const bool removed = waiting_.size() != before;

    // The worker may still be reading this entry, so it is flagged and left in place.
    // runningCancelled_ makes deliver drop the result even if the render had already finished;
    // cancelRequested_ is what the worker sees.
    if (running_ && running_->job.gesture == gesture) {
        runningCancelled_ = true;
        cancelRequested_.store(true, std::memory_order_release);
    }
    renderStates_.set(gesture, RenderState::Idle);
    publishProgress();
    if (removed)
        notifyReadout();
}

std::optional<RenderQueueItem> BinauralRenderQueue::getRunningItem() const {
    if (!running_)
        return std::nullopt;
    return running_->job.item;
}

std::vector<RenderQueueItem> BinauralRenderQueue::getWaitingItems() const {
    std::vector<RenderQueueItem> items;
    items.reserve(waiting_.size());
    for (const Entry& entry : waiting_)
        items.push_back(entry.job.item);
    return items;
}

void BinauralRenderQueue::addListener(IRenderQueueReadout::Listener* listener) {
    listeners_.add(listener);
}

void BinauralRenderQueue::removeListener(IRenderQueueReadout::Listener* listener) {
    listeners_.remove(listener);
}

void BinauralRenderQueue::tick() {
    // Delivering first frees running_, so the same tick can go on to start the next job.
    if (running_ && done_.load(std::memory_order_acquire))
        deliver();
    // The worker can still be busy for a moment after it stored done_, as its job has yet to
    // return; the next job then waits for a later tick.
    if (!running_ && !waiting_.empty() && !worker_->isBusy())
        startNext();
    publishProgress();
}

bool BinauralRenderQueue::needsTicks() const {
    return running_.has_value() || !waiting_.empty();
}

void BinauralRenderQueue::deliver() {
    // The entry and the result are moved out before any listener or callback runs, so one that
    // submits or cancels from there finds no running job.
    Entry entry = std::move(*running_);
    running_.reset();
    std::optional<AudioClip> result = std::move(result_);
    result_.reset();
    done_.store(false, std::memory_order_relaxed);
    progress_.store(0.0f, std::memory_order_release);
    notifyReadout();

    const bool cancelled = std::exchange(runningCancelled_, false);
    // cancel has already set the gesture to Idle, and a new submission may have made it Queued
    // since; setting Idle again here would wipe that out.
    if (cancelled)
        return;
    ++completed_;
    // Idle is set before the callback, so a state that the callback sets, for example by
    // submitting again, stands.
    renderStates_.set(entry.job.gesture, RenderState::Idle);
    publishProgress();
    if (entry.onDone)
        entry.onDone(std::move(result));
}

void BinauralRenderQueue::startNext() {
    running_ = std::move(waiting_.front());
    waiting_.erase(waiting_.begin());
    // Both flags and done_ are reset before the worker gets the job: a leftover cancel would end
    // the new render at once, and a leftover done_ would make the next tick deliver it unfinished.
    runningCancelled_ = false;
    cancelRequested_.store(false, std::memory_order_release);
    progress_.store(0.0f, std::memory_order_release);
    done_.store(false, std::memory_order_relaxed);
    renderStates_.set(running_->job.gesture, RenderState::Rendering);
    notifyReadout();
    worker_->run([this] { renderRunningJob(); });
}

void BinauralRenderQueue::publishProgress() {
    const std::size_t pending = (running_ ? 1u : 0u) + waiting_.size();
    // An empty queue ends the batch, so the next submission starts again from 0 rather than
    // counting earlier jobs.
    if (pending == 0)
        completed_ = 0;
    // With four jobs submitted and one delivered, completed_ is 1 and pending 3, which gives 1 / 4
    // = 0.25.
    const std::size_t batch = completed_ + pending;
    queueProgress_.set(batch == 0 ? 1.0f
                                  : static_cast<float>(completed_) / static_cast<float>(batch));
    blockProgress_.set(running_ ? progress_.load(std::memory_order_acquire) : 0.0f);
}

void BinauralRenderQueue::notifyReadout() {
    listeners_.notify(
        [](IRenderQueueReadout::Listener& listener) { listener.renderQueueChanged(); });
}

void BinauralRenderQueue::renderRunningJob() {
    // The copies and the sum of a stereo render's passes go over the whole
    // sound: they stop at the same flag as the renderer's blocks.
    const WorkStopScope stop(cancelRequested_);
    std::optional<AudioClip> result;
    try {
        result = render(running_->job);
    } catch (...) {
        // A failed render ends its job with no result; the worker lives on.
    }
    result_ = std::move(result);
    // This must stay the last step: once done_ is seen, the message thread may move running_ and
    // result_ away.
    done_.store(true, std::memory_order_release);
}

std::optional<AudioClip> BinauralRenderQueue::render(const BinauralRenderJob& job) {
    if (job.source == nullptr)
        return std::nullopt;
    const AudioClip& source = *job.source;
    // The renderer mixes a source of several channels to mono itself.
    if (source.getNumChannels() < 2 || job.rightPositions.empty())
        return renderPass(source, job.positions, job, 0, 1);

    // The passes' copies and renders are freed on the freeing thread: a
    // cancel (a close among them) does not wait for their memory.
    std::optional<AudioClip> left = renderChannel(source, 0, job.positions, job);
    // Without a left pass there is nothing to sum, so the right one is not started.
    if (!left)
        return std::nullopt;
    std::optional<AudioClip> right = renderChannel(source, 1, job.rightPositions, job);
    std::optional<AudioClip> sum;
    if (right)
        sum = sumRenderPasses(*left, *right);
    // The left pass is given away after the sum has read it, and also when the right pass came
    // back empty.
    freeInBackground(std::move(*left));
    if (right)
        freeInBackground(std::move(*right));
    return sum;
}

std::optional<AudioClip>
BinauralRenderQueue::renderChannel(const AudioClip& source, std::size_t channel,
                                   const std::vector<SphericalPosition>& positions,
                                   const BinauralRenderJob& job) {
    // A copy of the channel (115 MB for ten minutes), made block by block,
    // giving up at a cancel.
    std::optional<AudioClip> pass = makeRenderPassClip(source, channel);
    if (!pass)
        return std::nullopt;
    std::optional<AudioClip> rendered = renderPass(*pass, positions, job, channel, 2);
    freeInBackground(std::move(*pass));
    return rendered;
}

std::optional<AudioClip> BinauralRenderQueue::renderPass(
    const AudioClip& source, const std::vector<SphericalPosition>& positions,
    const BinauralRenderJob& job, std::size_t passIndex, std::size_t passCount) {
    // Before the renderer builds its processors: a cancel (a close among
    // them) need not wait for that set-up to see it.
    if (cancelRequested_.load(std::memory_order_acquire))
        return std::nullopt;
    // Set before the renderer starts, because blockRendered uses both to place this pass within
    // the whole job.
    passIndex_ = passIndex;
    passCount_ = passCount;
    return renderer_->render(source, positions, job.roomWidth, job.roomHeight, job.roomDepth,
                             job.absorption, job.options, *this);
}

bool BinauralRenderQueue::blockRendered(std::size_t done, std::size_t total) {
    // At block 50 of 100 in the second of two passes, whole is 200 and the progress (50 + 100 * 1)
    // / 200 = 0.75; in a single pass the same block gives 0.5.
    const std::size_t whole = total * passCount_;
    const float progress =
        whole == 0 ? 0.0f
                   : static_cast<float>(done + total * passIndex_) / static_cast<float>(whole);
    progress_.store(progress, std::memory_order_release);
    return !cancelRequested_.load(std::memory_order_acquire);
}

} // namespace tk::qel::core
