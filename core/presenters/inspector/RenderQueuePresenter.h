#pragma once

#include <memory>

#include "core/rendering/IRenderQueueReadout.h"
#include "core/values/IPresenter.h"
#include "core/values/Subscriptions.h"
#include "core/views/ILabel.h"

namespace tk::qel::core {

// The render panel's two lines: the job that renders ("A4 · rain.wav —
// binaural + reflections", the sound's name left out when unknown) and the
// queue ("queue C4›D4›E4 (2 waiting)", the running job first), both empty
// while nothing is queued. Updated whenever the queue's jobs change. Message
// thread.
class RenderQueuePresenter final : public IPresenter, public IRenderQueueReadout::Listener {
public:
    // Registers with the readout and updates.
    RenderQueuePresenter(std::unique_ptr<ILabel> current, std::unique_ptr<ILabel> queue,
                         IRenderQueueReadout& readout);

    RenderQueuePresenter(const RenderQueuePresenter&) = delete;
    RenderQueuePresenter& operator=(const RenderQueuePresenter&) = delete;

    void renderQueueChanged() override;

private:
    std::unique_ptr<ILabel> current_;
    std::unique_ptr<ILabel> queue_;
    IRenderQueueReadout& readout_;
    // Last, so that it unregisters before any other member goes.
    Subscriptions subscriptions_;
};

} // namespace tk::qel::core
