#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "core/views/IShowable.h"

namespace tk::qel {

// Any component as something a presenter shows or hides. [message thread]
class ComponentShowableAdapter final : public core::IShowable {
public:
    explicit ComponentShowableAdapter(juce::Component& widget)
        : widget_(widget) {}

    void setVisible(bool visible) override { widget_.setVisible(visible); }

private:
    juce::Component& widget_;
};

} // namespace tk::qel
