#pragma once

#include <memory>
#include <string>

#include "core/values/IPresenter.h"
#include "core/values/IValue.h"
#include "core/values/Subscriptions.h"
#include "core/views/ILabel.h"

namespace tk::qel::core {

// A label that shows a string value unchanged (the gesture editor's title
// shows the gesture's name). [message thread]
class NameLabelPresenter final : public IPresenter, public IValue<std::string>::Listener {
public:
    // Registers with the value and shows it.
    NameLabelPresenter(std::unique_ptr<ILabel> label, IValue<std::string>& value);

    NameLabelPresenter(const NameLabelPresenter&) = delete;
    NameLabelPresenter& operator=(const NameLabelPresenter&) = delete;

    void valueChanged(std::string text) override;

private:
    std::unique_ptr<ILabel> label_;
    IValue<std::string>& value_;
    // Last, so that it unregisters before any other member goes.
    Subscriptions subscriptions_;
};

} // namespace tk::qel::core
