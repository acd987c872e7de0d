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
// [any thread] Each scope belongs to the thread that made it; scopes nest.
class WorkStopScope {
public:
    // From here until the scope ends, `flag` is this thread's stop flag.
    explicit WorkStopScope(const std::atomic<bool>& flag) noexcept;
    ~WorkStopScope();

    WorkStopScope(const WorkStopScope&) = delete;
    WorkStopScope& operator=(const WorkStopScope&) = delete;

private:
    const std::atomic<bool>* previous_;
};

// [any thread] Whether the work running on this thread was asked to stop.
bool isWorkStopRequested() noexcept;

} // namespace tk::qel::core
