#pragma once

#include <functional>
#include <string>

#include <juce_core/juce_core.h>

#include "core/platform/IWorkerThread.h"

namespace tk::qel {

// One background thread that runs one job per start; the processor's render
// worker is named "QEL binaural render" with a stop time-out of 5000 ms.
//
// The thread is never killed: a job is a function object that owns its own
// cancel flag and ends within one block of it. stop() waits at most the
// time-out and then returns with the job still running; a new run() and the
// destructor wait for a running job to end however long it takes, since the
// job may not be replaced or destroyed while it runs. An exception escaping a
// job ends that job (and is dropped) instead of the process.
//
// run, isBusy, stop and destruction are called on the message thread; the
// job runs on the worker thread. Data the job shares with the message thread
// is the job's business.
class WorkerThreadAdapter final : public core::IWorkerThread, private juce::Thread {
public:
    WorkerThreadAdapter(const std::string& name, int stopTimeoutMs);
    ~WorkerThreadAdapter() override;

    // Stops an earlier run as stop() does and waits until it has ended, drops
    // the old job, stores `job` and starts the thread at normal priority (the
    // ordinary time-sharing policy, set explicitly rather than inherited: below
    // the host's real-time audio threads, level with the machine's other
    // work); the thread calls the job once (an empty one not at all) and ends.
    void run(std::function<void()> job) override;
    // True from run() until the job has returned.
    bool isBusy() const override;
    // Asks the thread to exit and waits until it has, or until the time-out
    // has passed. Returns at once when no job runs.
    void stop() override;

private:
    void run() override; // the thread body

    const int stopTimeoutMs_;
    std::function<void()> job; // written only while no thread runs
};

} // namespace tk::qel
