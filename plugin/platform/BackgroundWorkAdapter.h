#pragma once

#include <atomic>
#include <functional>
#include <memory>

#include <juce_events/juce_events.h>

#include "core/platform/IBackgroundWork.h"

namespace tk::qel {

// One background thread for the sound files the message thread must not wait
// on; each finished job's `done` is posted to JUCE's message loop. An
// exception escaping `work` ends that job; its `done` still runs.
// Destruction (message thread) drops the jobs not yet started, waits for the
// running one and lets no `done` run afterwards.
class BackgroundWorkAdapter final : public core::IBackgroundWork {
public:
    BackgroundWorkAdapter();
    ~BackgroundWorkAdapter() override;

    BackgroundWorkAdapter(const BackgroundWorkAdapter&) = delete;
    BackgroundWorkAdapter& operator=(const BackgroundWorkAdapter&) = delete;

    void post(std::function<void()> work, std::function<void()> done) override;
    // [message thread] True from a post until its `done` has run.
    bool isBusy() const noexcept { return state_->pending.load() != 0; }

private:
    struct State {
        // Cleared at destruction; read by the jobs and the posted messages.
        std::atomic<bool> alive{true};
        // Posts whose `done` has not run: changed on the message thread only.
        std::atomic<int> pending{0};
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
    juce::ThreadPool pool_;
};

} // namespace tk::qel
