/*
 * Mirrors whether the soundfile text is non-empty into the button's enabled state.
 */
#include "core/presenters/trim/TrimButtonEnablePresenter.h"

#include <utility>

namespace tk::qel::core {

TrimButtonEnablePresenter::TrimButtonEnablePresenter(std::unique_ptr<IEnableable> button,
                                                     IValue<std::string>& soundfile)
    : button_(std::move(button))
    , soundfile_(soundfile) {
    subscriptions_.add(soundfile_, this);
    // The argument is ignored: the handler reads the current text from soundfile_.
    valueChanged(std::string());
}

void TrimButtonEnablePresenter::valueChanged(std::string) {
    button_->setEnabled(!soundfile_.get().empty());
}

} // namespace tk::qel::core
