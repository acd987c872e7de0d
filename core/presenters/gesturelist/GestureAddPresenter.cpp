/*
 * Ties both the button's enabled state and the click to one question, which key closestUnusedKey()
 * offers for the keys now in the room. The answer is not stored, so it can't go stale between a
 * list change and a click.
 */
#include "core/presenters/gesturelist/GestureAddPresenter.h"

#include <utility>

#include "core/factory/IModelFactory.h"
#include "core/model/gesture/IGestureKeyFinder.h"
#include "core/model/room/Room.h"

namespace tk::qel::core {

GestureAddPresenter::GestureAddPresenter(std::unique_ptr<IButton> button, Room& room,
                                         const IModelFactory& factory)
    : button_(std::move(button))
    , keyFinder_(factory.createGestureKeyFinder())
    , room_(room) {
    subscriptions_.add(*button_, this);
    subscriptions_.add(room_, this);
    pushEnabled();
}

void GestureAddPresenter::clicked() {
    // Searched again here, so a click that arrives with no key free adds nothing.
    const auto key = keyFinder_->closestUnusedKey(room_.getGestureKeys());
    if (!key)
        return;
    room_.addGesture("New Gesture", *key);
}

void GestureAddPresenter::gesturesChanged(const std::vector<std::unique_ptr<Gesture>>&) {
    pushEnabled();
}

void GestureAddPresenter::pushEnabled() {
    button_->setEnabled(keyFinder_->closestUnusedKey(room_.getGestureKeys()).has_value());
}

GestureAddPresenter::~GestureAddPresenter() = default;

} // namespace tk::qel::core
