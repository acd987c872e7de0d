#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "core/views/IShowable.h"

namespace tk::qel {

// A cover over views that cannot be used for now: its area veiled, and a
// small centred card with a title and an explanation of why and what to do.
// While shown it takes every click over its area. Shown and hidden only by
// its presenter. [message thread]
class NoticeCover : public juce::Component, public core::IShowable {
public:
    static constexpr int kCardMaxWidth = 420;
    static constexpr int kCardHeight = 132;

    NoticeCover(const juce::String& title, const juce::String& message);

    void setVisible(bool visible) override { juce::Component::setVisible(visible); }
    void paint(juce::Graphics& g) override;
    void resized() override;

    juce::Rectangle<int> cardBounds() const;
    juce::Label& titleLabel() noexcept { return title_; }
    juce::Label& messageLabel() noexcept { return message_; }

private:
    juce::Label title_;
    juce::Label message_;
};

} // namespace tk::qel
