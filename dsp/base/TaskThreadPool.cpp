#include "dsp/base/TaskThreadPool.h"

#include <algorithm>
#include <limits>
#include <system_error>
#include <utility>

#if defined(__linux__)
#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

#include "dsp/base/ThreadPolicy.h"

namespace tk::dsp {
namespace {

// Idle workers and the waiting caller sleep in the kernel's futex wait on the
// atomic's own word, at once. The standard library's wait first spins and
// yields the processor a few times per wait: on a loaded machine each yield
// is a context switch, and the time the idle threads spend in them comes out
// of the process's share of the processors, which the workers that hold
// tasks need.
static_assert(sizeof(std::atomic<std::uint32_t>) == sizeof(std::uint32_t) &&
              std::atomic<std::uint32_t>::is_always_lock_free);

// Sleeps while `word` holds `expected`; returns at once if it does not, and
// may return early: callers look again.
void sleepWhilePoolWordIs(std::atomic<std::uint32_t>& word, std::uint32_t expected) noexcept {
#if defined(__linux__)
    (void)syscall(SYS_futex, reinterpret_cast<std::uint32_t*>(&word), FUTEX_WAIT_PRIVATE, expected,
                  nullptr, nullptr, 0);
#else
    word.wait(expected, std::memory_order_acquire);
#endif
}

// Wakes up to `sleepers` threads sleeping on `word`.
void wakePoolWordSleepers(std::atomic<std::uint32_t>& word, std::uint32_t sleepers) noexcept {
#if defined(__linux__)
    const auto most = static_cast<std::uint32_t>(std::numeric_limits<int>::max());
    (void)syscall(SYS_futex, reinterpret_cast<std::uint32_t*>(&word), FUTEX_WAKE_PRIVATE,
                  static_cast<int>(std::min(sleepers, most)), nullptr, nullptr, 0);
#else
    if (sleepers == 1)
        word.notify_one();
    else
        word.notify_all();
#endif
}

} // namespace

TaskThreadPool::TaskThreadPool(std::size_t workers)
    : workerCount_(workers)
    , shares_(std::make_unique<Share[]>(workers)) {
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
    // The last call's tasks have all been counted, and its shares are empty:
    // no worker reads these now, nor takes a task until the shares carry the
    // new call's number.
    const std::uint32_t call = call_.load(std::memory_order_relaxed) + 1;
    task_ = &task;
    first_ = first;
    count_ = count;
    failed_.store(false, std::memory_order_relaxed);
    error_ = nullptr;
    finished_.store(0, std::memory_order_relaxed);
    const std::size_t shares = workerCount_;
    for (std::size_t s = 0; s < shares; ++s) {
        const auto begin = static_cast<std::uint64_t>(count * s / shares);
        const auto end = static_cast<std::uint64_t>(count * (s + 1) / shares);
        shares_[s].state.store((std::uint64_t{call} << 32) | (begin << 16) | end,
                               std::memory_order_relaxed);
    }
    call_.store(call, std::memory_order_release);
    // Fewer tasks than workers wake only as many workers.
    wakePoolWordSleepers(call_,
                         static_cast<std::uint32_t>(std::min<std::size_t>(count, workerCount_)));

    for (std::uint32_t done = finished_.load(std::memory_order_acquire); done != count;
         done = finished_.load(std::memory_order_acquire))
        sleepWhilePoolWordIs(finished_, done);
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
    std::uint32_t seen = 0;
    for (;;) {
        const std::uint32_t call = call_.load(std::memory_order_acquire);
        if (stop_.load(std::memory_order_relaxed))
            return;
        if (call == seen) {
            sleepWhilePoolWordIs(call_, seen);
            continue;
        }
        seen = call;
        serve(worker, call);
    }
}

std::optional<std::uint32_t> TaskThreadPool::take(Share& share, std::uint32_t call, bool fromBack) {
    constexpr std::uint64_t kOne = 1;
    std::uint64_t state = share.state.load(std::memory_order_acquire);
    for (;;) {
        if (static_cast<std::uint32_t>(state >> 32) != call)
            return std::nullopt;
        const auto next = static_cast<std::uint32_t>((state >> 16) & 0xFFFF);
        const auto end = static_cast<std::uint32_t>(state & 0xFFFF);
        if (next >= end)
            return std::nullopt;
        const std::uint64_t taken = fromBack ? state - kOne : state + (kOne << 16);
        if (share.state.compare_exchange_weak(state, taken, std::memory_order_acq_rel,
                                              std::memory_order_acquire))
            return fromBack ? end - 1 : next;
    }
}

void TaskThreadPool::serve(std::size_t worker, std::uint32_t call) {
    // Own share first, then the others' from their backs, so that their
    // owners keep finding their usual tasks at the front.
    std::uint32_t ran = 0;
    for (std::size_t k = 0; k < workerCount_; ++k) {
        Share& share = shares_[(worker + k) % workerCount_];
        while (const std::optional<std::uint32_t> taken = take(share, call, k != 0)) {
            // Taken: the call stays open until this task is counted, so its
            // description is this call's.
            const std::size_t t = first_ + *taken;
            if (!failed_.load(std::memory_order_relaxed)) {
                try {
                    (*task_)(t, worker);
                } catch (...) {
                    fail(t, std::current_exception());
                }
            }
            ++ran;
        }
    }
    if (ran == 0)
        return;
    // Counted once, when nothing is left to take: the call may end with this.
    const std::uint32_t count = count_;
    if (finished_.fetch_add(ran, std::memory_order_acq_rel) + ran == count)
        wakePoolWordSleepers(finished_, 1);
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
    stop_.store(true, std::memory_order_relaxed);
    call_.fetch_add(1, std::memory_order_release);
    wakePoolWordSleepers(call_, std::numeric_limits<std::uint32_t>::max());
    for (auto& thread : workers_)
        if (thread.joinable())
            thread.join();
}

} // namespace tk::dsp
