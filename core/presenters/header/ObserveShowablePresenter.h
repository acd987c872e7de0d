#pragma once

#include <memory>

#include "core/model/ViewMode.h"
#include "core/values/IPresenter.h"
#include "core/values/IValue.h"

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
    // Unregisters in reverse order, then deletes the overlay value.
    ~ObserveShowablePresenter() override;

    ObserveShowablePresenter(const ObserveShowablePresenter&) = delete;
    ObserveShowablePresenter& operator=(const ObserveShowablePresenter&) = delete;

    void valueChanged(bool overlayVisible) override;
    void valueChanged(ViewMode mode) override;

private:
    void push();

    IShowable& observeView_;
    std::unique_ptr<IValue<bool>> overlayVisible_;
    IValue<ViewMode>& viewMode_;
};

} // namespace tk::qel::core
