#include "core/presenters/keyboard/GestureKeySelectPresenter.h"

#include <utility>

#include "core/factory/IModelFactory.h"
#include "core/model/IGestureKeyFinder.h"
#include "core/model/Room.h"

namespace tk::qel::core {

GestureKeySelectPresenter::GestureKeySelectPresenter(std::unique_ptr<IKeyboard> keyboard,
                                                     Room& room, const IModelFactory& factory)
    : keyboard_(std::move(keyboard))
    , keyFinder_(factory.createGestureKeyFinder())
    , room_(room)
    , selectedIndex_(room.getSelectedGestureIndexValue()) {
    keyboard_->addListener(this);
}

GestureKeySelectPresenter::~GestureKeySelectPresenter() {
    keyboard_->removeListener(this);
    keyFinder_.reset();
    keyboard_.reset();
}

void GestureKeySelectPresenter::noteOn(int key, KeyModifier modifier) {
    if (modifier != KeyModifier::Shift)
        return;
    if (const auto index = keyFinder_->indexForKey(room_.getGestureKeys(), key))
        selectedIndex_.set(*index);
}

void GestureKeySelectPresenter::noteOff(int) {}

} // namespace tk::qel::core
