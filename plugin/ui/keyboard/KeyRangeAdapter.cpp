/*
 * Translates between a scrolling keyboard view and listeners that think in key windows: moves go
 * straight to the view, and its change messages come back as window notifications.
 */
#include "plugin/ui/keyboard/KeyRangeAdapter.h"

namespace tk::qel {

KeyRangeAdapter::KeyRangeAdapter(uicore::KeyboardView& view)
    : view_(view) {
    view_.addChangeListener(this);
}

KeyRangeAdapter::~KeyRangeAdapter() {
    view_.removeChangeListener(this);
}

core::KeyWindow KeyRangeAdapter::getVisibleWindow() const {
    const int first = view_.getLowestVisibleKey();
    // Both ends are inclusive, hence the - 1: 48 keys from key 36 give 36 to 83.
    return {first, first + uicore::KeyboardView::kWindowKeys - 1};
}

// Notifies nobody itself; listeners hear of the move through changeListenerCallback.
void KeyRangeAdapter::setFirstVisibleKey(int key) {
    view_.setLowestVisibleKey(key);
}

void KeyRangeAdapter::addListener(core::IKeyRange::Listener* listener) {
    listeners_.add(listener);
}

void KeyRangeAdapter::removeListener(core::IKeyRange::Listener* listener) {
    listeners_.remove(listener);
}

void KeyRangeAdapter::changeListenerCallback(juce::ChangeBroadcaster* source) {
    if (source != &view_)
        return;
    // Read once, so every listener is told the same window.
    const auto window = getVisibleWindow();
    listeners_.notify([&window](core::IKeyRange::Listener& l) { l.visibleWindowChanged(window); });
}

} // namespace tk::qel
