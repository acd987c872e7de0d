#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace tk::uicore {

// A JUCE button that lets go of its press when its own click hides it.
//
// A click that ends before the pressed state was painted (a quick click, a
// shortcut, an accessibility press) makes JUCE flash the button: it keeps a
// 100 ms timer running until the button paints itself once more. When the
// click closes the panel the button sits on, that paint never comes, and the
// timer wakes the process ten times a second for as long as the window
// lives. Once the click has been handled, a button that is no longer on
// screen drops the flash as JUCE does when the button itself is hidden, and
// the timer stops at its next tick. [message thread]
template <class Base>
class ReleasingButton : public Base {
public:
    using Base::Base;

    void mouseUp(const juce::MouseEvent& event) override {
        juce::Component::SafePointer<juce::Component> alive(this);
        Base::mouseUp(event);
        if (alive != nullptr)
            releaseIfHidden();
    }

    void handleCommandMessage(int commandId) override {
        juce::Component::SafePointer<juce::Component> alive(this);
        Base::handleCommandMessage(commandId);
        if (alive != nullptr)
            releaseIfHidden();
    }

private:
    void releaseIfHidden() {
        if (!this->isShowing())
            juce::Button::visibilityChanged();
    }
};

} // namespace tk::uicore
