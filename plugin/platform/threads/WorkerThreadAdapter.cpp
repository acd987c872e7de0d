#include "plugin/platform/threads/WorkerThreadAdapter.h"

#include <chrono>
#include <system_error>
#include <utility>

#include "core/storage/Utf8.h"
#include "dsp/base/ThreadPolicy.h"

namespace tk::qel {
namespace {

constexpr std::size_t kLongestThreadName = 15; // the system's limit, without the final zero

} // namespace

WorkerThreadAdapter::WorkerThreadAdapter(const std::string& name, int stopTimeout)
    : threadName_(core::cutToUtf8ByteLength(name, kLongestThreadName))
    , stopTimeoutMs_(stopTimeout) {}

WorkerThreadAdapter::~WorkerThreadAdapter() {
    join();
}

void WorkerThreadAdapter::run(std::function<void()> newJob) {
    stop();
    join();
    job_ = nullptr;
    job_ = std::move(newJob);
    {
        const std::lock_guard<std::mutex> hold(lock_);
        busy_ = true;
    }
    try {
        thread_ = std::thread([this] { serve(); });
    } catch (const std::system_error&) {
        const std::lock_guard<std::mutex> hold(lock_);
        busy_ = false;
    }
}

bool WorkerThreadAdapter::isBusy() const {
    const std::lock_guard<std::mutex> hold(lock_);
    return busy_;
}

void WorkerThreadAdapter::stop() {
    std::unique_lock<std::mutex> hold(lock_);
    const auto ended = [this] { return !busy_; };
    if (stopTimeoutMs_ < 0)
        ended_.wait(hold, ended);
    else
        ended_.wait_for(hold, std::chrono::milliseconds(stopTimeoutMs_), ended);
}

void WorkerThreadAdapter::join() {
    // The thread ends right after its job: joining waits for the job
    // however long it runs.
    if (thread_.joinable())
        thread_.join();
}

void WorkerThreadAdapter::serve() {
    dsp::useTimeSharingPolicy();
    dsp::nameCallingThread(threadName_.c_str());
    if (job_) {
        try {
            job_();
        } catch (...) {
            // The job ends without a result; its owner sees that through its
            // own state, never through the thread.
        }
    }
    const std::lock_guard<std::mutex> hold(lock_);
    busy_ = false;
    ended_.notify_all();
}

} // namespace tk::qel
