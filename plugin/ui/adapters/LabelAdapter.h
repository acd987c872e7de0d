#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "plugin/ui/adapters/Utf8.h"

#include "core/views/ILabel.h"

namespace tk::qel {

// A juce::Label as a presenter's label; setting its text notifies nobody. [message thread]
class LabelAdapter final : public core::ILabel {
public:
    explicit LabelAdapter(juce::Label& widget)
        : widget_(widget) {}

    void setText(const std::string& text) override {
        widget_.setText(fromUtf8(text), juce::dontSendNotification);
    }

private:
    juce::Label& widget_;
};

} // namespace tk::qel
