#pragma once

#include "core/model/app/ViewMode.h"
#include "core/values/IPresenter.h"
#include "core/values/IValue.h"
#include "core/values/Subscriptions.h"

namespace tk::qel::core {

class IShowable;

// The edit view is visible exactly in ViewMode::Edit (the room overlay plays
// no part). [message thread]
class MainShowablePresenter final : public IPresenter, public IValue<ViewMode>::Listener {
public:
    // Registers with the view mode and shows the current state.
    MainShowablePresenter(IShowable& editView, IValue<ViewMode>& viewMode);

    MainShowablePresenter(const MainShowablePresenter&) = delete;
    MainShowablePresenter& operator=(const MainShowablePresenter&) = delete;

    void valueChanged(ViewMode mode) override;

private:
    IShowable& editView_;
    IValue<ViewMode>& viewMode_;
    // Last, so that it unregisters before any other member goes.
    Subscriptions subscriptions_;
};

} // namespace tk::qel::core
