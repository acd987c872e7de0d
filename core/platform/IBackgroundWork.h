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
    // (destruction asks a running `work` to stop, as stopAll does, and waits for
    // it to return).
    virtual void post(std::function<void()> work, std::function<void()> done) = 0;
    // [message thread] Ends every job posted so far without waiting on its reading, for a close
    // that must not hold the host: asks the running `work` to stop (its readers give up between
    // blocks, see core/platform/WorkStopScope.h), then runs each job in order, the works not yet
    // started with the stop already asked (so that they return at once), and each `done` on the
    // calling thread; a `done` already posted to the message loop then does not run again. Jobs
    // that a `done` posts meanwhile end likewise, and so does every job posted afterwards. A
    // `done` tells a work that gave up from one that ended by asking isWorkStopRequested() in the
    // work, where a failed step can be told from a stopped one.
    // The runner stays stopped for good: it is the last call of an owner going away, and no work
    // posted to it afterwards runs with its stop flag clear again.
    virtual void stopAll() = 0;
};

} // namespace tk::qel::core
