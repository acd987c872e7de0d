#pragma once

#include <memory>

#include "core/model/app/ViewMode.h"
#include "core/values/IPresenter.h"
#include "core/values/IValue.h"
#include "core/values/Subscriptions.h"

namespace tk::qel::core {

class IShowable;

// The observe view is visible in ViewMode::Observe while the room overlay is
// hidden: opening the overlay hides it, closing it shows it again. Message
// thread only.
class ObserveShowablePresenter final : public IPresenter,
                                       public IValue<bool>::Listener,
                                       public IValue<ViewMode>::Listener {
public:
    // `overlayVisible` follows the room overlay's visibility (a view-side
    // value that notifies when the overlay is shown or hidden). Registers
    // with it, then the view mode, and shows the current state.
    ObserveShowablePresenter(IShowable& observeView, std::unique_ptr<IValue<bool>> overlayVisible,
                             IValue<ViewMode>& viewMode);

    ObserveShowablePresenter(const ObserveShowablePresenter&) = delete;
    ObserveShowablePresenter& operator=(const ObserveShowablePresenter&) = delete;

    void valueChanged(bool overlayVisible) override;
    void valueChanged(ViewMode mode) override;

private:
    void push();

    IShowable& observeView_;
    std::unique_ptr<IValue<bool>> overlayVisible_;
    IValue<ViewMode>& viewMode_;
    // Last, so that it unregisters before any other member goes.
    Subscriptions subscriptions_;
};

} // namespace tk::qel::core
