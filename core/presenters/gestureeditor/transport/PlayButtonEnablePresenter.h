#pragma once

#include <memory>
#include <string>

#include "core/values/IPresenter.h"
#include "core/values/IValue.h"
#include "core/values/Subscriptions.h"
#include "core/views/IEnableable.h"

namespace tk::qel::core {

// Enables the editor's play button exactly while the gesture has a sound (a
// stored sound-file name that is not empty). [message thread]
class PlayButtonEnablePresenter final : public IPresenter, public IValue<std::string>::Listener {
public:
    // Registers with the sound-file value and pushes.
    PlayButtonEnablePresenter(std::unique_ptr<IEnableable> view, IValue<std::string>& soundfile);

    PlayButtonEnablePresenter(const PlayButtonEnablePresenter&) = delete;
    PlayButtonEnablePresenter& operator=(const PlayButtonEnablePresenter&) = delete;

    void valueChanged(std::string soundfile) override;

private:
    std::unique_ptr<IEnableable> view_;
    IValue<std::string>& soundfile_;
    // Last, so that it unregisters before any other member goes.
    Subscriptions subscriptions_;
};

} // namespace tk::qel::core
