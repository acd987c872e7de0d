#pragma once

#include <atomic>

namespace tk::qel::core {

// The stop flag of the background work running on a thread. A runner of
// background work sets it for each work it runs; the long reading and writing
// underneath (decoding, trimming, converting, copying a sound) asks
// isWorkStopRequested() between blocks and gives up once it is set, leaving
// no partial file behind, so that an owner that goes away joins its thread
// within a block's time instead of a whole sound's. Work run where no scope
// is set never stops.
//
// Scopes nest: a work may add a flag of its own (a job its owner dropped)
// inside its runner's scope, and the work stops at either, so no inner flag
// hides the runner's stop.
//
// [any thread] Each scope belongs to the thread that made it.
class WorkStopScope {
public:
    // From here until the scope ends, `flag` is also this thread's stop flag.
    explicit WorkStopScope(const std::atomic<bool>& flag) noexcept;
    ~WorkStopScope();

    WorkStopScope(const WorkStopScope&) = delete;
    WorkStopScope& operator=(const WorkStopScope&) = delete;

private:
    friend bool isWorkStopRequested() noexcept;

    const std::atomic<bool>& flag_;
    const WorkStopScope* enclosing_;
};

// [any thread] Whether the work running on this thread was asked to stop:
// the flag of any scope of this thread that has not ended is set.
bool isWorkStopRequested() noexcept;

} // namespace tk::qel::core
