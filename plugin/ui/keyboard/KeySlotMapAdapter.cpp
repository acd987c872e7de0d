/*
 * Connects the key overview to presenter listeners in both directions: pointed keys go out through
 * a callback, and the visible window comes in.
 */
#include "plugin/ui/keyboard/KeySlotMapAdapter.h"

namespace tk::qel {

KeySlotMapAdapter::KeySlotMapAdapter(KeySlotMapComponent& slotMap)
    : slotMap_(slotMap) {
    // The overview has a single callback slot, so a second adapter on it would replace this one's.
    slotMap_.onSlotPointed = [this](int key) {
        listeners_.notify([key](core::IKeySlotMap::Listener& l) { l.slotPointed(key); });
    };
}

KeySlotMapAdapter::~KeySlotMapAdapter() {
    // The callback captured this adapter, so it must not stay behind in an overview that lives on.
    slotMap_.onSlotPointed = nullptr;
}

void KeySlotMapAdapter::setWindow(const core::KeyWindow& window) {
    slotMap_.window = window;
    // The window is a plain field, so nothing redraws until asked.
    slotMap_.repaint();
}

void KeySlotMapAdapter::addListener(core::IKeySlotMap::Listener* listener) {
    listeners_.add(listener);
}

void KeySlotMapAdapter::removeListener(core::IKeySlotMap::Listener* listener) {
    listeners_.remove(listener);
}

} // namespace tk::qel
