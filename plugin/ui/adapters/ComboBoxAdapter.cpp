/*
 * Passes a presenter's selection to a combo box and relays JUCE's change callbacks to the
 * registered listeners.
 */
#include "plugin/ui/adapters/ComboBoxAdapter.h"

namespace tk::qel {

ComboBoxAdapter::ComboBoxAdapter(juce::ComboBox& box)
    : box_(box) {
    subscriptions_.add<juce::ComboBox::Listener>(box_, this);
}

void ComboBoxAdapter::setSelected(int id) {
    box_.setSelectedId(id, juce::dontSendNotification);
}

void ComboBoxAdapter::addListener(core::IComboBox::Listener* listener) {
    listeners_.add(listener);
}

void ComboBoxAdapter::removeListener(core::IComboBox::Listener* listener) {
    listeners_.remove(listener);
}

void ComboBoxAdapter::comboBoxChanged(juce::ComboBox*) {
    // The id is read anew for each listener, so if one changes the selection, those after it get
    // the new id.
    listeners_.notify(
        [this](core::IComboBox::Listener& l) { l.selectionChanged(box_.getSelectedId()); });
}

} // namespace tk::qel
