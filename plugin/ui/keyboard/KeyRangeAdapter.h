#pragma once

#include <juce_events/juce_events.h>

#include "core/presenters/keyboard/IKeyRange.h"
#include "plugin/ui/adapters/AdapterListeners.h"
#include "uicore/keyboard/KeyboardView.h"

namespace tk::qel {

// The scrolling keyboard's 48-key window as a presenter's key range. The
// view announces a moved window asynchronously, so a presenter that moves it
// hears the new window after its call has returned. The view must outlive
// the adapter. [message thread]
class KeyRangeAdapter final : public core::IKeyRange, private juce::ChangeListener {
public:
    explicit KeyRangeAdapter(uicore::KeyboardView& view);
    ~KeyRangeAdapter() override;
    KeyRangeAdapter(const KeyRangeAdapter&) = delete;
    KeyRangeAdapter& operator=(const KeyRangeAdapter&) = delete;

    core::KeyWindow getVisibleWindow() const override;
    void setFirstVisibleKey(int key) override;
    void addListener(core::IKeyRange::Listener* listener) override;
    void removeListener(core::IKeyRange::Listener* listener) override;

private:
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;

    uicore::KeyboardView& view_;
    AdapterListeners<core::IKeyRange::Listener> listeners_;
};

} // namespace tk::qel
