#include "dsp/base/TaskThreadPool.h"

#include <chrono>
#include <system_error>
#include <utility>

namespace tk::dsp {
namespace {

// How long a worker that finished its tasks watches for the next call before
// it sleeps: long enough to span the caller's work between two calls of a
// render, so that a new call seldom has to wake anyone. (The caller sleeps at
// once: measured, its watching for the end of a call cost the workers more
// than it saved.)
constexpr std::chrono::microseconds kWorkerWatch{200};

// Returns when done() holds or `until` has passed, giving the processor to
// other runnable threads meanwhile.
template <class Done>
void watchUntil(std::chrono::steady_clock::time_point until, Done done) {
    while (!done()) {
        std::this_thread::yield();
        if (std::chrono::steady_clock::now() >= until)
            return;
    }
}

} // namespace

TaskThreadPool::TaskThreadPool(std::size_t workers)
    : workerCount_(workers)
    , errors_(workers) {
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
    {
        std::lock_guard lock(mutex_);
        taskCount_ = count;
        task_ = &task;
        remaining_.store(workerCount_, std::memory_order_relaxed);
        generation_.store(generation_.load(std::memory_order_relaxed) + 1,
                          std::memory_order_relaxed);
    }
    wakeWorkers_.notify_all();

    std::exception_ptr error;
    {
        std::unique_lock lock(mutex_);
        wakeCaller_.wait(lock, [this] { return remaining_.load(std::memory_order_relaxed) == 0; });
        task_ = nullptr;
        for (auto& e : errors_) {
            if (e && !error)
                error = e;
            e = nullptr;
        }
    }
    if (error)
        std::rethrow_exception(error);
}

void TaskThreadPool::workerLoop(std::size_t worker) {
    std::unique_lock lock(mutex_);
    std::size_t served = 0;
    while (!stopping_.load(std::memory_order_relaxed)) {
        if (generation_.load(std::memory_order_relaxed) == served) {
            lock.unlock();
            watchUntil(std::chrono::steady_clock::now() + kWorkerWatch, [&] {
                return generation_.load(std::memory_order_relaxed) != served ||
                       stopping_.load(std::memory_order_relaxed);
            });
            lock.lock();
            // Checked again under the mutex: a call that starts from here on
            // finds this worker waiting and wakes it.
            if (generation_.load(std::memory_order_relaxed) == served &&
                !stopping_.load(std::memory_order_relaxed))
                wakeWorkers_.wait(lock);
            continue;
        }
        served = generation_.load(std::memory_order_relaxed);
        const std::size_t count = taskCount_;
        const auto* task = task_;
        const std::size_t stride = workerCount_;
        lock.unlock();
        try {
            // Stepping by the stride stops before it could wrap around.
            for (std::size_t t = worker; t < count; t += stride) {
                (*task)(t, worker);
                if (count - t <= stride)
                    break;
            }
        } catch (...) {
            errors_[worker] = std::current_exception();
        }
        lock.lock();
        if (remaining_.fetch_sub(1, std::memory_order_relaxed) == 1)
            wakeCaller_.notify_one();
    }
}

void TaskThreadPool::stopAndJoin() noexcept {
    {
        std::lock_guard lock(mutex_);
        stopping_.store(true, std::memory_order_relaxed);
    }
    wakeWorkers_.notify_all();
    for (auto& thread : workers_)
        if (thread.joinable())
            thread.join();
}

} // namespace tk::dsp
