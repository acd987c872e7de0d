#pragma once

#include <cstddef>
#include <functional>

namespace tk::dsp {

// A fixed set of worker threads that run the tasks of one call in parallel.
class ITaskThreadPool {
public:
    virtual ~ITaskThreadPool() = default;

    virtual std::size_t workerCount() const = 0;

    // Runs task(t, w) once for every t = 0 .. count − 1 and returns when all
    // have run. Tasks are handed out one at a time to whichever worker asks
    // next, in no fixed order: a worker the system is slow to run holds up
    // only the task it has taken. w is the index of the worker running the
    // task (0 .. workerCount() − 1; 0 on the caller when the pool has no
    // workers), so no two tasks with the same w run at once, and state kept
    // per worker needs no lock; the result must not depend on which worker
    // ran which task. A task tends to go to the worker that ran the task of
    // the same number in the last call, whose cache may still hold what that
    // task works on: callers gain from numbering their work the same way in
    // every call. One caller at a time.
    virtual void runInParallel(std::size_t count,
                               const std::function<void(std::size_t, std::size_t)>& task) = 0;
};

} // namespace tk::dsp
