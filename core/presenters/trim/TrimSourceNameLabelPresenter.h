#pragma once

#include <memory>

#include "core/model/gesture/ISelectedGestureTracker.h"
#include "core/values/IPresenter.h"
#include "core/values/Subscriptions.h"
#include "core/views/ILabel.h"

namespace tk::qel::core {

class ISamplePool;

// The trim overlay's sound name: the name of the file the selected gesture's
// room sample was imported from; the empty text without a selected gesture
// with a sound, or when the room has no such sample. [message thread]
class TrimSourceNameLabelPresenter final : public IPresenter,
                                           public ISelectedGestureTracker::Listener {
public:
    // Registers with the tracker and shows the name.
    TrimSourceNameLabelPresenter(std::unique_ptr<ILabel> label, ISelectedGestureTracker& tracker,
                                 const ISamplePool& samples);

    TrimSourceNameLabelPresenter(const TrimSourceNameLabelPresenter&) = delete;
    TrimSourceNameLabelPresenter& operator=(const TrimSourceNameLabelPresenter&) = delete;

    void selectedSourceChanged() override;

private:
    std::unique_ptr<ILabel> label_;
    ISelectedGestureTracker& tracker_;
    const ISamplePool& samples_;
    // Last, so that it unregisters before any other member goes.
    Subscriptions subscriptions_;
};

} // namespace tk::qel::core
