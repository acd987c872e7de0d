/*
 * Turns the sound-file name into an enabled state: empty disables, anything else enables.
 */
#include "core/presenters/gestureeditor/transport/PlayButtonEnablePresenter.h"

#include <utility>

namespace tk::qel::core {

PlayButtonEnablePresenter::PlayButtonEnablePresenter(std::unique_ptr<IEnableable> view,
                                                     IValue<std::string>& soundfile)
    : view_(std::move(view))
    , soundfile_(soundfile) {
    subscriptions_.add(soundfile_, this);
    // Runs the change handler by hand, so that the button is right before the first change.
    valueChanged(soundfile_.get());
}

void PlayButtonEnablePresenter::valueChanged(std::string soundfile) {
    view_->setEnabled(!soundfile.empty());
}

} // namespace tk::qel::core
