#pragma once

#include <atomic>
#include <functional>
#include <utility>
#include <vector>

#include "core/platform/IBackgroundWork.h"
#include "core/platform/WorkStopScope.h"

namespace tk::qel::test {

// Background work that waits until the test runs it: runAll() does every
// posted job's work, then its done, on the test's thread, in order;
// runWorks() and runDones() do them apart, as the real runner lets a work end
// well before its done reaches the message thread.
class QueuedWork final : public core::IBackgroundWork {
public:
    void post(std::function<void()> work, std::function<void()> done) override {
        jobs_.emplace_back(std::move(work), std::move(done));
    }

    // Jobs whose work has not run.
    std::size_t pending() const { return jobs_.size(); }

    void runAll() {
        runDones();
        auto jobs = std::move(jobs_);
        jobs_.clear();
        for (auto& [work, done] : jobs) {
            work();
            done();
        }
    }

    void runWorks() {
        auto jobs = std::move(jobs_);
        jobs_.clear();
        for (auto& [work, done] : jobs) {
            work();
            worked_.push_back(std::move(done));
        }
    }

    void runDones() {
        auto dones = std::move(worked_);
        worked_.clear();
        for (auto& done : dones)
            done();
    }

    // Also what the jobs' dones post meanwhile, as the real runner does; the
    // works run with the stop asked.
    void stopAll() override {
        stop_ = true;
        runDones();
        const core::WorkStopScope stopFlag(stop_);
        while (!jobs_.empty()) {
            auto [work, done] = std::move(jobs_.front());
            jobs_.erase(jobs_.begin());
            work();
            done();
        }
    }

private:
    std::atomic<bool> stop_{false};
    std::vector<std::pair<std::function<void()>, std::function<void()>>> jobs_;
    std::vector<std::function<void()>> worked_;
};

} // namespace tk::qel::test
