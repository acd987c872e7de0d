#include "plugin/platform/BackgroundWorkAdapter.h"

#include <exception>
#include <utility>

namespace tk::qel {
namespace {

constexpr int kStopWaitMs = -1; // a decode is never killed: wait for it

} // namespace

BackgroundWorkAdapter::BackgroundWorkAdapter()
    : pool_(1) {}

BackgroundWorkAdapter::~BackgroundWorkAdapter() {
    state_->alive.store(false);
    pool_.removeAllJobs(true, kStopWaitMs);
}

void BackgroundWorkAdapter::post(std::function<void()> work, std::function<void()> done) {
    ++state_->pending;
    pool_.addJob([state = state_, work = std::move(work), done = std::move(done)]() mutable {
        if (!state->alive.load())
            return;
        try {
            if (work)
                work();
        } catch (const std::exception&) {
            // The job's results stay empty; its `done` tells the model so.
        }
        juce::MessageManager::callAsync([state, done = std::move(done)] {
            if (!state->alive.load())
                return;
            --state->pending;
            if (done)
                done();
        });
    });
}

} // namespace tk::qel
