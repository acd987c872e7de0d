#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "core/views/IEnableable.h"

namespace tk::qel {

// Any component as something a presenter enables or disables. [message thread]
class EnableableAdapter final : public core::IEnableable {
public:
    explicit EnableableAdapter(juce::Component& widget)
        : widget_(widget) {}

    void setEnabled(bool enabled) override { widget_.setEnabled(enabled); }

private:
    juce::Component& widget_;
};

} // namespace tk::qel
