#pragma once

#include <atomic>
#include <functional>
#include <mutex>

namespace tk::qel {

// A request to give up one file write, shared by the thread that writes and
// the one that asks. The writer runs the write under a core::WorkStopScope
// of flag(), so the writing underneath gives up between blocks as any
// stopped work does; the final step that puts the file in place runs through
// commit(), under the same lock as request(), so that once request() has
// returned the target is either already replaced (request() says so) or
// never will be.
//
// [any thread]
class WriteStop {
public:
    // Asks the write to stop; true when its file had already replaced the
    // target.
    bool request();
    bool stopRequested() const noexcept { return requested_.load(std::memory_order_acquire); }
    // The flag a core::WorkStopScope of the writing thread watches.
    const std::atomic<bool>& flag() const noexcept { return requested_; }
    // Runs `replace` unless a stop was requested first; false when it was, or
    // when `replace` fails.
    bool commit(const std::function<bool()>& replace);

private:
    std::mutex lock_;
    std::atomic<bool> requested_{false};
    bool committed_ = false; // under lock_
};

} // namespace tk::qel
