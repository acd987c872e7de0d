#include "dsp/base/TaskThreadPool.h"

#include <algorithm>
#include <system_error>
#include <utility>

#if defined(__linux__)
#include <pthread.h>
#include <sched.h>
#endif

namespace tk::dsp {
namespace {

// The ordinary time-sharing policy for the calling thread, whatever it
// inherited from its creator (a host may build the plug-in on a real-time
// thread).
void useTimeSharingPolicy() noexcept {
#if defined(__linux__)
    sched_param param{};
    param.sched_priority = 0;
    (void)pthread_setschedparam(pthread_self(), SCHED_OTHER, &param);
#endif
}

} // namespace

TaskThreadPool::TaskThreadPool(std::size_t workers)
    : workerCount_(workers) {
    workers_.reserve(workers);
    try {
        for (std::size_t w = 0; w < workers; ++w)
            workers_.emplace_back([this, w] { workerLoop(w); });
    } catch (const std::system_error& e) {
        stopAndJoin();
        throw std::system_error(e.code(), "thread constructor failed");
    } catch (...) {
        stopAndJoin();
        throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again),
                                "thread constructor failed");
    }
}

TaskThreadPool::~TaskThreadPool() {
    stopAndJoin();
}

std::size_t TaskThreadPool::defaultWorkerCount() {
    const unsigned hardware = std::thread::hardware_concurrency();
    return hardware > 2 ? hardware - 1 : 1;
}

std::size_t TaskThreadPool::workerCount() const {
    return workerCount_;
}

void TaskThreadPool::runInParallel(std::size_t count,
                                   const std::function<void(std::size_t, std::size_t)>& task) {
    if (workerCount_ == 0) {
        for (std::size_t t = 0; t < count; ++t)
            task(t, 0);
        return;
    }
    for (std::size_t first = 0; first < count; first += kMostPerCall)
        runPart(first,
                static_cast<std::uint32_t>(std::min<std::size_t>(count - first, kMostPerCall)),
                task);
}

void TaskThreadPool::runPart(std::size_t first, std::uint32_t count,
                             const std::function<void(std::size_t, std::size_t)>& task) {
    // No worker can take a task while untaken_ is 0, and the last call's
    // tasks have all been counted: nobody reads or writes these now.
    task_ = &task;
    first_ = first;
    count_ = count;
    failed_.store(false, std::memory_order_relaxed);
    error_ = nullptr;
    finished_.store(0, std::memory_order_relaxed);
    untaken_.store(count, std::memory_order_release);
    // Fewer tasks than workers wake only as many workers.
    if (count >= workerCount_) {
        untaken_.notify_all();
    } else {
        for (std::uint32_t w = 0; w < count; ++w)
            untaken_.notify_one();
    }

    for (std::uint32_t done = finished_.load(std::memory_order_acquire); done != count;
         done = finished_.load(std::memory_order_acquire))
        finished_.wait(done, std::memory_order_acquire);
    task_ = nullptr;

    if (failed_.load(std::memory_order_relaxed)) {
        std::exception_ptr error;
        {
            const std::lock_guard lock(errorMutex_);
            error = std::exchange(error_, nullptr);
        }
        std::rethrow_exception(error);
    }
}

void TaskThreadPool::workerLoop(std::size_t worker) {
    useTimeSharingPolicy();
    for (;;) {
        const std::uint32_t untaken = untaken_.load(std::memory_order_acquire);
        if (untaken == kStop)
            return;
        if (untaken == 0) {
            untaken_.wait(0, std::memory_order_acquire);
            continue;
        }
        serve(worker);
    }
}

void TaskThreadPool::serve(std::size_t worker) {
    std::uint32_t untaken = untaken_.load(std::memory_order_acquire);
    while (untaken != 0 && untaken != kStop) {
        if (!untaken_.compare_exchange_weak(untaken, untaken - 1, std::memory_order_acq_rel,
                                            std::memory_order_acquire))
            continue;
        // Taken: the call stays open until this task is counted, so its
        // description is this call's.
        const std::uint32_t count = count_;
        const std::size_t t = first_ + (count - untaken);
        if (!failed_.load(std::memory_order_relaxed)) {
            try {
                (*task_)(t, worker);
            } catch (...) {
                fail(t, std::current_exception());
            }
        }
        if (finished_.fetch_add(1, std::memory_order_acq_rel) + 1 == count)
            finished_.notify_one();
        untaken = untaken_.load(std::memory_order_acquire);
    }
}

void TaskThreadPool::fail(std::size_t task, std::exception_ptr error) noexcept {
    const std::lock_guard lock(errorMutex_);
    if (!error_ || task < errorTask_) {
        error_ = std::move(error);
        errorTask_ = task;
    }
    failed_.store(true, std::memory_order_relaxed);
}

void TaskThreadPool::stopAndJoin() noexcept {
    untaken_.store(kStop, std::memory_order_release);
    untaken_.notify_all();
    for (auto& thread : workers_)
        if (thread.joinable())
            thread.join();
}

} // namespace tk::dsp
