/*
 * Carries the window from the key range to the slot map and pointed keys the other way. A pointed
 * key only changes the key range; the map is redrawn through visibleWindowChanged().
 */
#include "core/presenters/keyboard/KeySlotMapPresenter.h"

#include <utility>

#include "core/presenters/keyboard/KeyWindowFunctions.h"

namespace tk::qel::core {

KeySlotMapPresenter::KeySlotMapPresenter(std::unique_ptr<IKeySlotMap> slotMap,
                                         std::unique_ptr<IKeyRange> keyRange)
    : slotMap_(std::move(slotMap))
    , keyRange_(std::move(keyRange)) {
    subscriptions_.add(*slotMap_, this);
    subscriptions_.add(*keyRange_, this);
    slotMap_->setWindow(keyRange_->getVisibleWindow());
}

void KeySlotMapPresenter::slotPointed(int key) {
    // Pointing at key 10 with a 48-key window asks for 10 - 24 = -14, which becomes 0.
    keyRange_->setFirstVisibleKey(centredKeyWindow(keyRange_->getVisibleWindow(), key).first);
}

void KeySlotMapPresenter::visibleWindowChanged(const KeyWindow& window) {
    slotMap_->setWindow(window);
}

} // namespace tk::qel::core
