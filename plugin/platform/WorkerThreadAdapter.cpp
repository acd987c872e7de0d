#include "plugin/platform/WorkerThreadAdapter.h"

#include <utility>

namespace tk::qel {
namespace {

constexpr int kWaitWithoutLimit = -1;

} // namespace

WorkerThreadAdapter::WorkerThreadAdapter(const std::string& name, int stopTimeout)
    : juce::Thread(juce::String::fromUTF8(name.c_str()))
    , stopTimeoutMs_(stopTimeout) {}

WorkerThreadAdapter::~WorkerThreadAdapter() {
    signalThreadShouldExit();
    waitForThreadToExit(kWaitWithoutLimit);
}

void WorkerThreadAdapter::run(std::function<void()> newJob) {
    stop();
    waitForThreadToExit(kWaitWithoutLimit);
    job = nullptr;
    job = std::move(newJob);
    startThread(juce::Thread::Priority::normal);
}

bool WorkerThreadAdapter::isBusy() const {
    return isThreadRunning();
}

void WorkerThreadAdapter::stop() {
    signalThreadShouldExit();
    waitForThreadToExit(stopTimeoutMs_);
}

void WorkerThreadAdapter::run() {
    if (!job)
        return;
    try {
        job();
    } catch (...) {
        // The job ends without a result; its owner sees that through its own
        // state, never through the thread.
    }
}

} // namespace tk::qel
