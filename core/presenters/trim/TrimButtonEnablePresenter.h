#pragma once

#include <memory>
#include <string>

#include "core/values/IPresenter.h"
#include "core/values/IValue.h"
#include "core/values/Subscriptions.h"
#include "core/views/IEnableable.h"

namespace tk::qel::core {

// Enables the Source panel's trim button exactly while the gesture has a
// sound, so the trim overlay opens only for a gesture with something to trim.
// [message thread]
class TrimButtonEnablePresenter final : public IPresenter, public IValue<std::string>::Listener {
public:
    // Registers with the soundfile value and pushes.
    TrimButtonEnablePresenter(std::unique_ptr<IEnableable> button, IValue<std::string>& soundfile);

    TrimButtonEnablePresenter(const TrimButtonEnablePresenter&) = delete;
    TrimButtonEnablePresenter& operator=(const TrimButtonEnablePresenter&) = delete;

    void valueChanged(std::string soundfile) override;

private:
    std::unique_ptr<IEnableable> button_;
    IValue<std::string>& soundfile_;
    // Last, so that it unregisters before any other member goes.
    Subscriptions subscriptions_;
};

} // namespace tk::qel::core
