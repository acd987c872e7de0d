#pragma once

#include <memory>

#include "core/model/app/ViewMode.h"
#include "core/values/IPresenter.h"
#include "core/values/IValue.h"
#include "core/values/Subscriptions.h"
#include "core/views/IButton.h"

namespace tk::qel::core {

// A view button of the header: a click selects its view mode, and the button
// shows as toggled while that mode is current. [message thread]
class ViewModeButtonPresenter final : public IPresenter,
                                      public IButton::Listener,
                                      public IValue<ViewMode>::Listener {
public:
    // Registers with the button, then the view mode, and shows the toggle.
    ViewModeButtonPresenter(std::unique_ptr<IButton> button, IValue<ViewMode>& viewMode,
                            ViewMode mode);

    ViewModeButtonPresenter(const ViewModeButtonPresenter&) = delete;
    ViewModeButtonPresenter& operator=(const ViewModeButtonPresenter&) = delete;

    void clicked() override;
    void valueChanged(ViewMode mode) override;

private:
    std::unique_ptr<IButton> button_;
    IValue<ViewMode>& viewMode_;
    ViewMode mode_;
    // Last, so that it unregisters before any other member goes.
    Subscriptions subscriptions_;
};

} // namespace tk::qel::core
