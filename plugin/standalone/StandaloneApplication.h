#pragma once

#include <memory>

#include <juce_gui_basics/juce_gui_basics.h>

namespace tk::qel {

class StandaloneWindow;

// The standalone application: JUCE's standalone plug-in application, with
// its settings in the XDG config folder (standaloneSettingsOptions) and a
// window whose fixed size window managers are told. [message thread]
class StandaloneApplication final : public juce::JUCEApplication {
public:
    StandaloneApplication();
    ~StandaloneApplication() override;

    const juce::String getApplicationName() override;
    const juce::String getApplicationVersion() override;
    bool moreThanOneInstanceAllowed() override { return true; }
    void anotherInstanceStarted(const juce::String&) override {}

    void initialise(const juce::String& commandLine) override;
    void shutdown() override;
    void systemRequestedQuit() override;

private:
    juce::ApplicationProperties properties_;
    std::unique_ptr<StandaloneWindow> window_;
};

} // namespace tk::qel
