#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "dsp/base/ITaskThreadPool.h"

namespace tk::dsp {

// Workers are started in the constructor and sleep between calls; the
// destructor wakes and joins them. A call splits its tasks into one run of
// consecutive tasks per worker (its share) and wakes as many workers as there
// are tasks, at most all. A worker takes the tasks of its own share one at a
// time from the front; once that is empty it takes the untaken tasks of the
// other shares one at a time from their backs. So the work still follows
// whichever workers the system actually runs (a worker that is slow to run
// holds up only the task it has taken), while a caller that numbers its
// tasks the same way in every call (the image sources of a render, block
// after block) finds each task mostly on the worker that ran it last time,
// whose cache still holds that task's state. A call ends when its last task
// has run, not when every worker has come by: a worker that wakes after the
// call's tasks are gone goes back to sleep without touching the call, and
// one that wakes during a later call serves that one. Nobody spins: idle
// workers and the waiting caller sleep in the kernel (futex waits), so a
// render on a busy machine takes only the processor time it uses.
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
    // One worker's share of a call: tasks next .. end − 1 are untaken. Packed
    // with the call's number into one word, so that a task is taken by one
    // compare-exchange that fails for a worker still looking at an earlier
    // call: [call: 32 bits][next: 16][end: 16].
    struct alignas(64) Share {
        std::atomic<std::uint64_t> state{0};
    };

    void workerLoop(std::size_t worker);
    // [worker] Takes and runs tasks of call `call` until none is left.
    void serve(std::size_t worker, std::uint32_t call);
    // [worker] The number of a task of `call` taken from `share`: from the
    // front, or from the back when stealing; none when the share is empty or
    // belongs to another call.
    static std::optional<std::uint32_t> take(Share& share, std::uint32_t call, bool fromBack);
    // [caller] Runs tasks first .. first + count − 1 (count ≤ kMostPerCall).
    void runPart(std::size_t first, std::uint32_t count,
                 const std::function<void(std::size_t, std::size_t)>& task);
    void fail(std::size_t task, std::exception_ptr error) noexcept;
    void stopAndJoin() noexcept;

    static constexpr std::uint32_t kMostPerCall = 0xFFFF;

    const std::size_t workerCount_;
    std::vector<std::thread> workers_;
    std::unique_ptr<Share[]> shares_;

    // The number of the latest call; workers sleep on it until it changes.
    // Raised (release) by the caller once the call's description and shares
    // are written, and once more to stop the workers.
    alignas(64) std::atomic<std::uint32_t> call_{0};
    std::atomic<bool> stop_{false};
    // Tasks of the current call that have run (or were skipped after a
    // failure); each worker adds the tasks it ran when it finds none left to
    // take, and the caller sleeps on it until it reaches count_. Reset by the
    // caller before the call is published.
    alignas(64) std::atomic<std::uint32_t> finished_{0};
    // Set by a worker whose task threw; the remaining tasks are skipped.
    alignas(64) std::atomic<bool> failed_{false};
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
