#include "plugin/platform/threads/BackgroundWorkAdapter.h"

#include <utility>

#include <juce_events/juce_events.h>

#include "core/platform/WorkStopScope.h"
#include "dsp/base/ThreadPolicy.h"

namespace tk::qel {

BackgroundWorkAdapter::BackgroundWorkAdapter()
    : thread_([state = state_] {
        dsp::useTimeSharingPolicy();
        dsp::nameCallingThread("QEL sound loads");
        serve(state);
    }) {}

BackgroundWorkAdapter::~BackgroundWorkAdapter() {
    std::deque<Job> dropped; // destroyed here, on the message thread
    {
        const std::lock_guard<std::mutex> hold(state_->lock);
        state_->closing = true;
        state_->stop = true;
        dropped.swap(state_->jobs);
    }
    state_->changed.notify_all();
    // The running job's work was moved out of its entry: the thread keeps it
    // until it returns, and this waits for that however long it takes; its
    // reading stops at the flag, so that is a block's time.
    thread_.join();
}

void BackgroundWorkAdapter::post(std::function<void()> work, std::function<void()> done) {
    ++state_->pending;
    {
        const std::lock_guard<std::mutex> hold(state_->lock);
        state_->jobs.push_back(Job{std::move(work), std::move(done)});
    }
    state_->changed.notify_all();
}

void BackgroundWorkAdapter::stopAll() {
    const std::shared_ptr<State> state = state_; // a `done` may destroy this runner
    state->stop = true;
    deliver(*state, true);
}

void BackgroundWorkAdapter::deliver(State& state, bool wait) {
    for (;;) {
        std::function<void()> done;
        {
            std::unique_lock<std::mutex> hold(state.lock);
            if (wait)
                state.changed.wait(hold,
                                   [&] { return state.jobs.empty() || state.jobs.front().worked; });
            if (state.jobs.empty() || !state.jobs.front().worked)
                return;
            done = std::move(state.jobs.front().done);
            state.jobs.pop_front();
        }
        --state.pending;
        if (done)
            done(); // may post again, finish all or destroy the runner
    }
}

void BackgroundWorkAdapter::serve(const std::shared_ptr<State>& state) {
    const std::weak_ptr<State> weakState = state;
    std::unique_lock<std::mutex> hold(state->lock);
    for (;;) {
        Job* job = nullptr;
        state->changed.wait(hold, [&] {
            if (state->closing)
                return true;
            for (Job& each : state->jobs)
                if (!each.started) {
                    job = &each;
                    return true;
                }
            return false;
        });
        if (state->closing)
            return;
        job->started = true;
        std::function<void()> work = std::move(job->work);
        hold.unlock();
        try {
            const core::WorkStopScope stopFlag(state->stop);
            if (work)
                work();
        } catch (...) {
            // The job's results stay empty; its `done` tells the model so.
        }
        work = nullptr; // what the work holds goes before its `done` may run
        hold.lock();
        // Destruction may have dropped the entry meanwhile; the one it had
        // was the first not yet worked.
        if (state->closing)
            return;
        for (Job& each : state->jobs)
            if (each.started && !each.worked) {
                each.worked = true;
                break;
            }
        state->changed.notify_all();
        juce::MessageManager::callAsync([weakState] {
            if (const std::shared_ptr<State> alive = weakState.lock())
                deliver(*alive, false);
        });
    }
}

} // namespace tk::qel
