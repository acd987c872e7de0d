/*
 * Holds one pending job in a State shared with the test, whose counts stay readable after the
 * worker is destroyed.
 */
#include "support/platform/FakeWorkerThread.h"

#include <utility>

namespace tk::qel::test {

bool FakeWorkerThread::State::runJob() {
    if (!job)
        return false;
    // The job is taken out first: it may call run() on the worker itself.
    std::function<void()> running = std::move(job);
    // A moved-from std::function is unspecified; null makes isBusy() false inside the job.
    job = nullptr;
    running();
    return true;
}

FakeWorkerThread::FakeWorkerThread()
    : state_(std::make_shared<State>()) {}

FakeWorkerThread::~FakeWorkerThread() {
    stop();
    state_->job = nullptr;
    state_->destroyed = true;
}

void FakeWorkerThread::run(std::function<void()> job) {
    ++state_->runCount;
    if (isBusy())
        stop();
    // With `jobIgnoresStop` set, this drops the still pending job without running it.
    state_->job = std::move(job);
}

bool FakeWorkerThread::isBusy() const {
    return state_->hasJob();
}

void FakeWorkerThread::stop() {
    ++state_->stopCount;
    if (!state_->jobIgnoresStop)
        state_->runJob();
}

} // namespace tk::qel::test
