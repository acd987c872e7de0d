#include "plugin/standalone/StandaloneWindow.h"

#include "plugin/platform/FixedWindowSize.h"

namespace tk::qel {

StandaloneWindow::StandaloneWindow(const juce::String& title, juce::PropertySet* settings)
    : juce::StandaloneFilterWindow(title,
                                   juce::LookAndFeel::getDefaultLookAndFeel().findColour(
                                       juce::ResizableWindow::backgroundColourId),
                                   settings, false) {
    // The base class sized and placed the window before this class existed.
    publishFixedSize(*this);
}

void StandaloneWindow::resized() {
    juce::StandaloneFilterWindow::resized();
    publishFixedSize(*this);
}

void StandaloneWindow::moved() {
    juce::StandaloneFilterWindow::moved();
    publishFixedSize(*this);
}

} // namespace tk::qel
