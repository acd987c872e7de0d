#pragma once

#include <functional>

namespace tk::qel::core {

// One background thread that runs one job at a time; its name and stop
// time-out are fixed when it is made. Called on the message thread.
class IWorkerThread {
public:
    virtual ~IWorkerThread() = default;
    // Stops any job still running (asks its thread to exit and waits up to the
    // time-out), stores the job and starts a thread that runs it once.
    virtual void run(std::function<void()> job) = 0;
    // True from run until the thread of the last job has ended.
    virtual bool isBusy() const = 0;
    // Asks the thread to exit and waits up to the time-out. The job itself
    // decides when to return (a render checks its cancel flag every block).
    virtual void stop() = 0;
};

} // namespace tk::qel::core
