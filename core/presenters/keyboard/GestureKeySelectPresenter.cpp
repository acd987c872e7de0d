/*
 * Turns a shift-press into a selection by writing the index of the gesture found on that key to
 * the room's selected-index value. Releases keep the listener's empty default, so letting go of
 * the key leaves the selection alone.
 */
#include "core/presenters/keyboard/GestureKeySelectPresenter.h"

#include <utility>

#include "core/factory/IModelFactory.h"
#include "core/model/gesture/IGestureKeyFinder.h"
#include "core/model/room/Room.h"

namespace tk::qel::core {

GestureKeySelectPresenter::GestureKeySelectPresenter(std::unique_ptr<IKeyboard> keyboard,
                                                     Room& room, const IModelFactory& factory)
    : keyboard_(std::move(keyboard))
    , keyFinder_(factory.createGestureKeyFinder())
    , room_(room)
    , selectedIndex_(room.getSelectedGestureIndexValue()) {
    subscriptions_.add(*keyboard_, this);
}

void GestureKeySelectPresenter::noteOn(int key, KeyModifier modifier) {
    if (modifier != KeyModifier::Shift)
        return;
    // The keys are read at each press, so the index matches the gesture list as it is now.
    if (const auto index = keyFinder_->indexForKey(room_.getGestureKeys(), key))
        selectedIndex_.set(*index);
}

GestureKeySelectPresenter::~GestureKeySelectPresenter() = default;

} // namespace tk::qel::core
