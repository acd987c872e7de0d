#pragma once

#include <memory>

#include "core/import/ITrimDraft.h"
#include "core/model/app/TrimZoomDirection.h"
#include "core/values/IPresenter.h"
#include "core/values/Subscriptions.h"
#include "core/views/IButton.h"

namespace tk::qel::core {

// One zoom button of the trim overlay: zooms the draft's view in or out and
// is enabled while the draft can still zoom that way. [message thread]
class TrimZoomPresenter final : public IPresenter,
                                public IButton::Listener,
                                public ITrimDraft::Listener {
public:
    // Registers with the button, then with the draft, and pushes.
    TrimZoomPresenter(std::unique_ptr<IButton> button, ITrimDraft& draft,
                      TrimZoomDirection direction);

    TrimZoomPresenter(const TrimZoomPresenter&) = delete;
    TrimZoomPresenter& operator=(const TrimZoomPresenter&) = delete;

    void clicked() override;
    void viewMoved() override;

private:
    std::unique_ptr<IButton> button_;
    ITrimDraft& draft_;
    TrimZoomDirection direction_;
    // Last, so that it unregisters before any other member goes.
    Subscriptions subscriptions_;
};

} // namespace tk::qel::core
