#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "core/platform/IBackgroundWork.h"

namespace tk::qel {

// One background thread ("QEL sound loads", at the ordinary time-sharing
// policy) for the sound files the message thread must not wait on; each
// finished job's `done` is posted to JUCE's message loop. An
// exception escaping `work` ends that job; its `done` still runs.
//
// The thread is never killed, however long it is kept from running:
// destruction (message thread) drops the jobs not yet started, waits for the
// running `work` to return, joins the thread and lets no `done` run
// afterwards. A `work` that may run long checks a cancel flag of its owner's.
class BackgroundWorkAdapter final : public core::IBackgroundWork {
public:
    // [message thread] Starts the thread, which sleeps until a job comes.
    BackgroundWorkAdapter();
    // [message thread]
    ~BackgroundWorkAdapter() override;

    BackgroundWorkAdapter(const BackgroundWorkAdapter&) = delete;
    BackgroundWorkAdapter& operator=(const BackgroundWorkAdapter&) = delete;

    // [message thread]
    void post(std::function<void()> work, std::function<void()> done) override;
    // [message thread]
    void stopAll() override;
    // [message thread] True from a post until its `done` has run.
    bool isBusy() const noexcept { return state_->pending.load() != 0; }

private:
    struct Job {
        std::function<void()> work; // moved out by the thread that runs it
        std::function<void()> done;
        bool started = false;
        bool worked = false;
    };
    // What the thread, the messages it posts and the message thread share;
    // a posted message holds it weakly, so that one arriving after
    // destruction finds it gone.
    struct State {
        std::mutex lock;
        std::condition_variable changed; // a job posted or worked, or the end
        std::deque<Job> jobs;            // in post order, until their `done` runs
        bool closing = false;
        // Jobs whose `done` has not run: changed on the message thread only.
        std::atomic<std::size_t> pending{0};
        // Set once, by stopAll or destruction: every work from then on runs
        // with the stop asked.
        std::atomic<bool> stop{false};
    };

    // [message thread] Runs the `done` of every worked job at the front, in
    // order; with `wait`, first waits for each one's work, until none is left.
    static void deliver(State& state, bool wait);
    // [background thread]
    static void serve(const std::shared_ptr<State>& state);

    std::shared_ptr<State> state_ = std::make_shared<State>();
    std::thread thread_; // declared last: started once the state exists
};

} // namespace tk::qel
