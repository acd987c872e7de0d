#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "core/values/Subscriptions.h"
#include "core/views/IComboBox.h"
#include "plugin/ui/adapters/AdapterListeners.h"

namespace tk::qel {

// A juce::ComboBox as a presenter's combo box. setSelected reports nothing;
// every selection change JUCE reports goes out with the selected id then
// (0 for none). The box must outlive the adapter. [message thread]
class ComboBoxAdapter final : public core::IComboBox, private juce::ComboBox::Listener {
public:
    explicit ComboBoxAdapter(juce::ComboBox& box);
    ComboBoxAdapter(const ComboBoxAdapter&) = delete;
    ComboBoxAdapter& operator=(const ComboBoxAdapter&) = delete;

    void setSelected(int id) override;
    void addListener(core::IComboBox::Listener* listener) override;
    void removeListener(core::IComboBox::Listener* listener) override;

private:
    void comboBoxChanged(juce::ComboBox*) override;

    juce::ComboBox& box_;
    AdapterListeners<core::IComboBox::Listener> listeners_;
    // Last, so that it unregisters before the listeners go.
    core::Subscriptions subscriptions_;
};

} // namespace tk::qel
