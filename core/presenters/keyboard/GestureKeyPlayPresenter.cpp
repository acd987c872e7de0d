/*
 * Looks up the gesture on a pressed key, restarts its player and remembers that player in
 * heldKeys_ under the key, so that noteOff() can stop it without another lookup.
 */
#include "core/presenters/keyboard/GestureKeyPlayPresenter.h"

#include <utility>

#include "core/engine/ISamplePlayer.h"
#include "core/engine/ISamplePlayerProvider.h"
#include "core/factory/IModelFactory.h"
#include "core/model/gesture/IGestureKeyFinder.h"
#include "core/model/room/Room.h"

namespace tk::qel::core {

GestureKeyPlayPresenter::GestureKeyPlayPresenter(std::unique_ptr<IKeyboard> keyboard, Room& room,
                                                 ISamplePlayerProvider& players,
                                                 const IModelFactory& factory)
    : keyboard_(std::move(keyboard))
    , keyFinder_(factory.createGestureKeyFinder())
    , room_(room)
    , players_(players) {
    keyboard_->addListener(this);
}

GestureKeyPlayPresenter::~GestureKeyPlayPresenter() {
    keyboard_->removeListener(this);
    heldKeys_.clear();
    keyFinder_.reset();
    keyboard_.reset();
}

void GestureKeyPlayPresenter::noteOn(int key, KeyModifier modifier) {
    // Nothing is recorded for a shift-press, so its release finds no held entry and stops nothing.
    if (modifier == KeyModifier::Shift)
        return;
    const auto index = keyFinder_->indexForKey(room_.getGestureKeys(), key);
    if (!index)
        return;
    ISamplePlayer& player = players_.getPlayer(room_.getGesture(*index));
    player.stop();
    player.play();
    // Stored last, so a getPlayer() that throws leaves no entry. The pointer is not owned: the
    // player must live until the key is released or this presenter is destroyed.
    heldKeys_[key] = &player;
}

void GestureKeyPlayPresenter::noteOff(int key) {
    const auto held = heldKeys_.find(key);
    if (held == heldKeys_.end())
        return;
    held->second->stop();
    heldKeys_.erase(held);
}

} // namespace tk::qel::core
