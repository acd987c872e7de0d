#pragma once

#include <atomic>
#include <functional>
#include <utility>
#include <vector>

#include "core/platform/IBackgroundWork.h"
#include "core/platform/WorkStopScope.h"

namespace tk::qel::test {

// Background work that waits until the test runs it: runAll() does every
// posted job's work, then its done, on the test's thread, in order.
class QueuedWork final : public core::IBackgroundWork {
public:
    void post(std::function<void()> work, std::function<void()> done) override {
        jobs_.emplace_back(std::move(work), std::move(done));
    }

    std::size_t pending() const { return jobs_.size(); }

    void runAll() {
        auto jobs = std::move(jobs_);
        jobs_.clear();
        for (auto& [work, done] : jobs) {
            work();
            done();
        }
    }

    // Also what the jobs' dones post meanwhile, as the real runner does; the
    // works run with the stop asked.
    void stopAll() override {
        stop_ = true;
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
};

} // namespace tk::qel::test
