#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "dsp/base/ITaskThreadPool.h"

namespace tk::dsp {

// Workers are started in the constructor and sleep between calls; the
// destructor wakes and joins them. A call publishes its tasks and wakes the
// workers; each worker takes the next untaken task until none is left, so the
// work follows whichever workers the system actually runs, and a call ends
// when its last task has run, not when every worker has come by: a worker
// that wakes after the tasks are gone goes back to sleep without touching the
// call. Nobody spins: idle workers and the waiting caller sleep in the kernel
// (futex waits), so a render on a busy machine takes only the processor time
// it uses.
//
// Workers run at the ordinary time-sharing policy (SCHED_OTHER, nice as the
// process), whatever policy the creating thread has: below any real-time
// audio thread of the host, and level with the machine's other work, so a
// render on a loaded machine gets its fair share of the processors that are
// free.
//
// A worker that cannot be started makes the constructor stop and join the
// ones already running and then throw the standard system error "thread
// constructor failed".
//
// An exception thrown by a task is caught on its worker; the tasks not yet
// taken are skipped, and once the taken ones have finished runInParallel
// rethrows the exception of the lowest-numbered failing task on the caller.
class TaskThreadPool final : public ITaskThreadPool {
public:
    explicit TaskThreadPool(std::size_t workers);
    ~TaskThreadPool() override;
    TaskThreadPool(const TaskThreadPool&) = delete;
    TaskThreadPool& operator=(const TaskThreadPool&) = delete;

    // Hardware threads − 1, at least 1.
    static std::size_t defaultWorkerCount();

    std::size_t workerCount() const override;
    // The caller sleeps while the workers run the tasks.
    void runInParallel(std::size_t count,
                       const std::function<void(std::size_t, std::size_t)>& task) override;

private:
    void workerLoop(std::size_t worker);
    // [worker] Takes and runs tasks of the current call until none is left.
    void serve(std::size_t worker);
    // [caller] Runs tasks first .. first + count − 1 (count ≤ kMostPerCall).
    void runPart(std::size_t first, std::uint32_t count,
                 const std::function<void(std::size_t, std::size_t)>& task);
    void fail(std::size_t task, std::exception_ptr error) noexcept;
    void stopAndJoin() noexcept;

    const std::size_t workerCount_;
    std::vector<std::thread> workers_;

    // The call's tasks that are still to be taken, counted down: a task is
    // taken by lowering it by one (compare-exchange), and task number
    // `untaken − 1` is the one taken. The caller raises it from 0 to the
    // call's count (release) once task_ and count_ are written; workers sleep
    // on it while it is 0. kStop ends the workers.
    // (32 bits: the width the kernel's futex waits on directly.)
    static constexpr std::uint32_t kStop = ~std::uint32_t{0};
    static constexpr std::uint32_t kMostPerCall = kStop - 1;
    std::atomic<std::uint32_t> untaken_{0};
    // Tasks of the current call that have run (or were skipped after a
    // failure); the caller sleeps on it until it reaches count_. Reset by the
    // caller before the call is published.
    std::atomic<std::uint32_t> finished_{0};
    // Set by a worker whose task threw; the remaining tasks are skipped.
    std::atomic<bool> failed_{false};
    // Written by the caller before it publishes a call, read by a worker only
    // after it has taken a task of that call (which keeps the call open).
    std::uint32_t count_ = 0;
    std::size_t first_ = 0; // the number of the call's task 0 (a long call runs in parts)
    const std::function<void(std::size_t, std::size_t)>* task_ = nullptr;
    // The failing task with the lowest number and its exception; guarded by
    // errorMutex_ (taken only when a task throws, and by the caller at the
    // end of a call that failed).
    std::mutex errorMutex_;
    std::size_t errorTask_ = 0;
    std::exception_ptr error_;
};

} // namespace tk::dsp
