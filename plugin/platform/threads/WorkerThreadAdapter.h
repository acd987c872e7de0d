#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "core/platform/IWorkerThread.h"

namespace tk::qel {

// One background thread that runs one job per start; the processor's render
// worker is named "QEL binaural" with a stop time-out of 5000 ms.
//
// The thread is never killed, and never left to end on its own: a job is a
// function object that owns its own cancel flag and ends within one block of
// it. stop() waits at most the time-out and then returns with the job still
// running; a new run() and the destructor wait for a running job to end
// however long it takes and join its thread, since the job may not be
// replaced or destroyed while it runs and no code of the plug-in may still
// run on it once its owner is gone. An exception escaping a job ends that job
// (and is dropped) instead of the process.
//
// run, isBusy, stop and destruction are called on the message thread; the
// job runs on the worker thread. Data the job shares with the message thread
// is the job's business.
class WorkerThreadAdapter final : public core::IWorkerThread {
public:
    // The thread's name is cut to the system's 15 bytes (at a character
    // boundary); the names given fit whole.
    WorkerThreadAdapter(const std::string& name, int stopTimeoutMs);
    ~WorkerThreadAdapter() override;

    WorkerThreadAdapter(const WorkerThreadAdapter&) = delete;
    WorkerThreadAdapter& operator=(const WorkerThreadAdapter&) = delete;

    // Stops an earlier run as stop() does and waits until it has ended, drops
    // the old job, stores `job` and starts a thread at the ordinary
    // time-sharing policy (set explicitly rather than inherited: below the
    // host's real-time audio threads, level with the machine's other work);
    // the thread calls the job once (an empty one not at all) and ends. A
    // thread the system refuses to start runs nothing.
    void run(std::function<void()> job) override;
    // True from run() until the job has returned.
    bool isBusy() const override;
    // Waits until the job has returned, or until the time-out has passed.
    // Returns at once when no job runs.
    void stop() override;

private:
    void serve(); // the thread body
    // Waits until no job runs and joins its thread.
    void join();

    const std::string threadName_;
    const int stopTimeoutMs_;
    std::function<void()> job_; // written only while no thread runs
    mutable std::mutex lock_;
    std::condition_variable ended_;
    bool busy_ = false; // under lock_
    std::thread thread_;
};

} // namespace tk::qel
