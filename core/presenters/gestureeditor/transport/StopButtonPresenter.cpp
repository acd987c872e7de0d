/*
 * Passes a button's clicks to the player as a stop; it keeps no playing state and needs no clock.
 */
#include "core/presenters/gestureeditor/transport/StopButtonPresenter.h"

#include <utility>

namespace tk::qel::core {

StopButtonPresenter::StopButtonPresenter(std::unique_ptr<IButton> button, ISamplePlayer& player)
    : button_(std::move(button))
    , player_(player) {
    subscriptions_.add(*button_, this);
}

void StopButtonPresenter::clicked() {
    player_.stop();
}

} // namespace tk::qel::core
