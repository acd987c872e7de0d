#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "core/views/IShowable.h"

namespace tk::qel {

// The full-window notice shown while another instance holds this instance's
// room (which then stays silent): the editor veiled, and a small centred
// card with a title and an explanation. While shown it takes every click
// over the window. Shown and hidden only by its presenter. [message thread]
class RoomInUseComponent : public juce::Component, public core::IShowable {
public:
    static constexpr int kCardMaxWidth = 420;
    static constexpr int kCardHeight = 132;

    // What the notice tells the user to do once the room is closed elsewhere
    // depends on what runs this instance: a host reloads its session, the
    // standalone application is started again.
    enum class Host { pluginHost, standaloneApplication };

    explicit RoomInUseComponent(Host host = Host::pluginHost);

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
