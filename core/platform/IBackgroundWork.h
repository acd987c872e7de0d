#pragma once

#include <functional>

namespace tk::qel::core {

// Work taken off the message thread: file reading and decoding that may take
// seconds, so that the window and the host's calls never wait on one file.
class IBackgroundWork {
public:
    virtual ~IBackgroundWork() = default;
    // [message thread] Runs `work` on a background thread, one job at a time
    // in the order given, then `done` on the message thread. `work` must not
    // touch the model; `done` may. Neither runs once the runner is destroyed
    // (destruction waits for a running `work` to return).
    virtual void post(std::function<void()> work, std::function<void()> done) = 0;
    // [message thread] Finishes every job posted so far before returning: waits for each `work` in
    // order (the running one and those not yet started) and runs each `done` on the calling thread;
    // a `done` already posted to the message loop then does not run again. For a close that must
    // keep what is in flight. Jobs that a `done` posts meanwhile are finished too.
    virtual void finishAll() = 0;
};

} // namespace tk::qel::core
