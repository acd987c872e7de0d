#pragma once

#include <cstddef>
#include <functional>

namespace tk::dsp {

// A fixed set of worker threads that run the tasks of one call in parallel.
class ITaskThreadPool {
public:
    virtual ~ITaskThreadPool() = default;

    virtual std::size_t workerCount() const = 0;

    // Runs task(t, w) for t = 0 .. count − 1 and returns when all have run.
    // Task t always runs on worker w = t mod workerCount() (on the caller, as
    // w = 0, when the pool has no workers), tasks of one worker in ascending
    // order, so a result that each worker accumulates on its own does not
    // depend on thread timing. One caller at a time.
    virtual void runInParallel(std::size_t count,
                               const std::function<void(std::size_t, std::size_t)>& task) = 0;
};

} // namespace tk::dsp
