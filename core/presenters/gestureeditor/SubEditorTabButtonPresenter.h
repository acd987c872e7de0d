#pragma once

#include <memory>

#include "core/model/app/SubEditorTab.h"
#include "core/values/IPresenter.h"
#include "core/values/IValue.h"
#include "core/values/Subscriptions.h"
#include "core/views/IButton.h"

namespace tk::qel::core {

// One tab button of the gesture editor: a click opens its tab; the button is
// toggled on exactly while its tab is the open one. [message thread]
class SubEditorTabButtonPresenter final : public IPresenter,
                                          public IButton::Listener,
                                          public IValue<SubEditorTab>::Listener {
public:
    // Registers with the button, then with the tab value, and shows whether
    // `tab` is open.
    SubEditorTabButtonPresenter(std::unique_ptr<IButton> button, IValue<SubEditorTab>& tabValue,
                                SubEditorTab tab);

    SubEditorTabButtonPresenter(const SubEditorTabButtonPresenter&) = delete;
    SubEditorTabButtonPresenter& operator=(const SubEditorTabButtonPresenter&) = delete;

    void clicked() override;
    void valueChanged(SubEditorTab open) override;

private:
    std::unique_ptr<IButton> button_;
    IValue<SubEditorTab>& tabValue_;
    SubEditorTab tab_;
    // Last, so that it unregisters before any other member goes.
    Subscriptions subscriptions_;
};

} // namespace tk::qel::core
