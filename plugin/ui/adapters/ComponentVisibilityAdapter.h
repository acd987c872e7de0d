#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "core/values/IValue.h"
#include "plugin/ui/adapters/AdapterListeners.h"

namespace tk::qel {

// A component's own visible flag as an observable value. Listeners hear
// every flip of the flag however it was made (through set or directly on the
// component); hiding only a parent is no change. The component must outlive
// the adapter. [message thread]
class ComponentVisibilityAdapter final : public core::IValue<bool>,
                                         private juce::ComponentListener {
public:
    explicit ComponentVisibilityAdapter(juce::Component& component);
    ~ComponentVisibilityAdapter() override;
    ComponentVisibilityAdapter(const ComponentVisibilityAdapter&) = delete;
    ComponentVisibilityAdapter& operator=(const ComponentVisibilityAdapter&) = delete;

    void set(bool visible) override;
    bool get() const override;
    void addListener(core::IValue<bool>::Listener* listener) override;
    void removeListener(core::IValue<bool>::Listener* listener) override;

private:
    void componentVisibilityChanged(juce::Component&) override;

    juce::Component& component_;
    AdapterListeners<core::IValue<bool>::Listener> listeners_;
};

} // namespace tk::qel
