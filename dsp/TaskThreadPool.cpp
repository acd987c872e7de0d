/*
 * Runs numbered tasks on a fixed set of threads that sleep between calls. runInParallel publishes
 * the task under mutex_, raises generation_ and waits; each worker notices the new generation,
 * runs its share of the numbers outside the lock and lowers remaining_. The worker that brings it
 * to zero wakes the caller, which collects the exceptions.
 */
#include "dsp/TaskThreadPool.h"

#include <system_error>
#include <utility>

namespace tk::dsp {

TaskThreadPool::TaskThreadPool(std::size_t workers)
    : workerCount_(workers), errors_(workers)
{
    workers_.reserve(workers);
    try {
        for (std::size_t w = 0; w < workers; ++w)
            workers_.emplace_back([this, w] { workerLoop(w); });
    } catch (const std::system_error& e) {
        // No destructor runs for an object whose constructor throws, and destroying a joinable
        // std::thread terminates the program, so threads already started are joined here.
        stopAndJoin();
        throw std::system_error(e.code(), "thread constructor failed");
    } catch (...) {
        stopAndJoin();
        throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again),
                                "thread constructor failed");
    }
}

TaskThreadPool::~TaskThreadPool() { stopAndJoin(); }

std::size_t TaskThreadPool::defaultWorkerCount()
{
    // The reported value may be 0 when unknown; 0, 1 and 2 all give one worker, 8 gives 7.
    const unsigned hardware = std::thread::hardware_concurrency();
    return hardware > 2 ? hardware - 1 : 1;
}

std::size_t TaskThreadPool::workerCount() const { return workerCount_; }

void TaskThreadPool::runInParallel(std::size_t count, const std::function<void(std::size_t, std::size_t)>& task)
{
    if (workerCount_ == 0) {
        for (std::size_t t = 0; t < count; ++t)
            task(t, 0);
        return;
    }
    {
        std::lock_guard lock(mutex_);
        taskCount_ = count;
        task_ = &task;
        remaining_ = workerCount_;
        ++generation_;
    }
    wakeWorkers_.notify_all();

    std::exception_ptr error;
    {
        std::unique_lock lock(mutex_);
        wakeCaller_.wait(lock, [this] { return remaining_ == 0; });
        task_ = nullptr;
        // The exception of the lowest-numbered worker wins; clearing the slots keeps an old one
        // out of the next call.
        for (auto& e : errors_) {
            if (e && !error)
                error = e;
            e = nullptr;
        }
    }
    if (error)
        std::rethrow_exception(error);
}

void TaskThreadPool::workerLoop(std::size_t worker)
{
    std::unique_lock lock(mutex_);
    std::size_t served = 0;
    while (!stopping_) {
        // Comparing generations covers spurious wakeups and a notify sent before this worker began
        // to wait.
        if (generation_ == served) {
            wakeWorkers_.wait(lock);
            continue;
        }
        served = generation_;
        const std::size_t count = taskCount_;
        const auto* task = task_;
        const std::size_t stride = workerCount_;
        lock.unlock();
        // With 4 workers and a count of 10, worker 1 runs tasks 1, 5 and 9; an exception drops the
        // rest of its share.
        try {
            // Stepping by the stride stops before it could wrap around.
            for (std::size_t t = worker; t < count; t += stride) {
                (*task)(t, worker);
                if (count - t <= stride)
                    break;
            }
        } catch (...) {
            // No lock is needed: the slot belongs to this worker, and locking mutex_ next
            // publishes it to the caller.
            errors_[worker] = std::current_exception();
        }
        lock.lock();
        if (--remaining_ == 0)
            wakeCaller_.notify_one();
    }
}

void TaskThreadPool::stopAndJoin() noexcept
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wakeWorkers_.notify_all();
    for (auto& thread : workers_)
        if (thread.joinable())
            thread.join();
}

} // namespace tk::dsp
