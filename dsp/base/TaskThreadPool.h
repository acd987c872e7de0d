#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "dsp/base/ITaskThreadPool.h"

namespace tk::dsp {

// Workers are started in the constructor and sleep between calls; the
// destructor wakes and joins them. Waking a sleeping thread takes tens of
// microseconds, a large share of a call that runs one block of audio: so a
// worker that finished its tasks first watches for the next call for a short
// while, yielding the processor to any other runnable thread as it does, and
// only then sleeps. A worker that cannot be started makes the
// constructor stop and join the ones already running and then throw the
// standard system error "thread constructor failed".
//
// An exception thrown by a task is caught on its worker; the worker skips its
// remaining tasks of that call, and once every worker has finished,
// runInParallel rethrows the exception of the lowest-numbered failing worker
// on the caller.
class TaskThreadPool final : public ITaskThreadPool {
public:
    explicit TaskThreadPool(std::size_t workers);
    ~TaskThreadPool() override;
    TaskThreadPool(const TaskThreadPool&) = delete;
    TaskThreadPool& operator=(const TaskThreadPool&) = delete;

    // Hardware threads − 1, at least 1.
    static std::size_t defaultWorkerCount();

    std::size_t workerCount() const override;
    void runInParallel(std::size_t count,
                       const std::function<void(std::size_t, std::size_t)>& task) override;

private:
    void workerLoop(std::size_t worker);
    void stopAndJoin() noexcept;

    const std::size_t workerCount_;
    std::vector<std::thread> workers_;
    // Everything below is guarded by mutex_; the atomics are written only
    // under it, and read without it by threads watching for a change.
    std::mutex mutex_;
    std::condition_variable wakeWorkers_;
    std::condition_variable wakeCaller_;
    std::atomic<bool> stopping_{false};
    // Compared only for equality, so wrapping around is harmless.
    std::atomic<std::size_t> generation_{0};
    std::size_t taskCount_ = 0;
    const std::function<void(std::size_t, std::size_t)>* task_ = nullptr;
    std::atomic<std::size_t> remaining_{0};
    // One slot per worker, written by that worker, read by the caller.
    std::vector<std::exception_ptr> errors_;
};

} // namespace tk::dsp
