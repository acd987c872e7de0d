#pragma once

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace tk::qel::test {

// A gate a background job waits at until the test opens it: the job holds
// its thread as long as the test likes, as a thread kept off the processor
// by busy real-time threads does. openAfter() opens it from a thread of its
// own, joined when the gate goes. [any thread]
class Gate {
public:
    Gate() = default;
    Gate(const Gate&) = delete;
    Gate& operator=(const Gate&) = delete;
    ~Gate() {
        if (opener_.joinable())
            opener_.join();
    }

    void open() {
        {
            const std::lock_guard<std::mutex> hold(lock_);
            open_ = true;
        }
        changed_.notify_all();
    }
    // [the test's thread] Opens the gate `delay` from now, without waiting
    // (once per gate).
    void openAfter(std::chrono::milliseconds delay) {
        opener_ = std::thread([this, delay] {
            std::this_thread::sleep_for(delay);
            open();
        });
    }
    // Blocks until the gate is open.
    void pass() {
        std::unique_lock<std::mutex> hold(lock_);
        reached_ = true;
        changed_.notify_all();
        changed_.wait(hold, [this] { return open_; });
    }
    // Blocks until something waits at the gate (or passed it).
    void awaitArrival() {
        std::unique_lock<std::mutex> hold(lock_);
        changed_.wait(hold, [this] { return reached_; });
    }
    // True once something waits at the gate (or passed it).
    bool hasArrivals() {
        const std::lock_guard<std::mutex> hold(lock_);
        return reached_;
    }
    // A token whose last owner passes the gate when it lets go: captured by a
    // job, it holds the thread after the job's work has returned, while the
    // job is being destroyed.
    std::shared_ptr<void> passedOnRelease() {
        return std::shared_ptr<void>(nullptr, [this](void*) { pass(); });
    }
    bool isOpen() {
        const std::lock_guard<std::mutex> hold(lock_);
        return open_;
    }

private:
    std::mutex lock_;
    std::condition_variable changed_;
    bool open_ = false;
    bool reached_ = false;
    std::thread opener_;
};

} // namespace tk::qel::test
