#include "core/platform/BackgroundFreeing.h"

#include <atomic>
#include <exception>
#include <utility>

#include "dsp/base/ThreadPolicy.h"

namespace tk::qel::core {

BackgroundFreeing::~BackgroundFreeing() {
    {
        const std::lock_guard<std::mutex> hold(lock_);
        leaving_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable())
        thread_.join();
    waiting_.clear(); // handed while the thread could not start
}

void BackgroundFreeing::free(Owned owned) noexcept {
    if (!owned)
        return;
    try {
        {
            const std::lock_guard<std::mutex> hold(lock_);
            if (!leaving_) {
                if (!thread_.joinable())
                    thread_ = std::thread([this] { serve(); });
                waiting_.push_back(std::move(owned));
            }
        }
        wake_.notify_one();
    } catch (const std::exception&) {
        // No thread or no memory for the queue: `owned` is freed here.
    }
}

void BackgroundFreeing::serve() {
    dsp::useTimeSharingPolicy();
    dsp::nameCallingThread("QEL freeing");
    std::unique_lock<std::mutex> hold(lock_);
    for (;;) {
        wake_.wait(hold, [this] { return leaving_ || !waiting_.empty(); });
        if (waiting_.empty())
            return; // leaving, and everything handed is freed
        Owned next = std::move(waiting_.front());
        waiting_.pop_front();
        hold.unlock();
        next.reset();
        hold.lock();
    }
}

namespace {

// Trivially destroyed: still readable by a clip let go during the process's
// end, after the freeing below is gone.
std::atomic<bool> processFreeingGone{false};

struct ProcessFreeing {
    ~ProcessFreeing() { processFreeingGone.store(true, std::memory_order_release); }
    BackgroundFreeing freeing;
};

} // namespace

void freeInBackground(BackgroundFreeing::Owned owned) noexcept {
    if (processFreeingGone.load(std::memory_order_acquire))
        return; // freed here
    static ProcessFreeing process;
    process.freeing.free(std::move(owned));
}

} // namespace tk::qel::core
