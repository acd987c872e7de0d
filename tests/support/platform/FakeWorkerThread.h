#pragma once

#include <functional>
#include <memory>

#include "core/platform/IWorkerThread.h"

namespace tk::qel::test {

// An IWorkerThread without a thread: run() stores the job and the worker is
// busy until the test runs the job on its own thread with runJob(). stop()
// (also from run() while busy, and on destruction) lets the job finish, as a
// job that returns within the time-out does; with `jobIgnoresStop` set it
// leaves the job pending instead, as a job that outlives the time-out.
class FakeWorkerThread : public core::IWorkerThread {
public:
    class State {
    public:
        // Runs the pending job to its end on the calling thread; false when
        // there is none.
        bool runJob();
        bool hasJob() const { return static_cast<bool>(job); }

        int runCount = 0;  // calls of run()
        int stopCount = 0; // calls of stop(), including those made by run() and destruction
        bool jobIgnoresStop = false;
        bool destroyed = false;

    private:
        friend class FakeWorkerThread;
        std::function<void()> job;
    };

    FakeWorkerThread();
    ~FakeWorkerThread() override;

    std::shared_ptr<State> state() const { return state_; }

    void run(std::function<void()> job) override;
    bool isBusy() const override;
    void stop() override;

private:
    std::shared_ptr<State> state_;
};

} // namespace tk::qel::test
