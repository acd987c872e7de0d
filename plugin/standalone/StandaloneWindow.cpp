#include "plugin/standalone/StandaloneWindow.h"

#include "plugin/standalone/JackDeviceType.h"
#include "plugin/standalone/StandaloneAudioDevices.h"
#include "plugin/standalone/WindowIcon.h"

namespace tk::qel {

namespace {
// How long after putting the window back to its size another resize from
// outside is left as it is.
constexpr juce::uint32 kRestoreSpacingMs = 1000;
} // namespace

StandaloneWindow::StandaloneWindow(const juce::String& title, juce::PropertySet* settings)
    : juce::StandaloneFilterWindow(title,
                                   juce::LookAndFeel::getDefaultLookAndFeel().findColour(
                                       juce::ResizableWindow::backgroundColourId),
                                   StandaloneAudioDevices::startingSettings(settings).release(),
                                   true)
    // The base class sized the window to hold the editor.
    , fixedSize_(std::make_unique<FixedWindowSize>(*this))
    , icon_(makeWindowIcon()) {
    StandaloneAudioDevices(createJackDeviceType).finishStart(*pluginHolder, settings);
    fixedSize_->publish();
}

void StandaloneWindow::resized() {
    juce::StandaloneFilterWindow::resized();
    if (fixedSize_ == nullptr)
        return;
    if (getLocalBounds() != fixedSize_->getSize())
        restoreSize();
    fixedSize_->publish();
}

void StandaloneWindow::moved() {
    juce::StandaloneFilterWindow::moved();
    if (fixedSize_ != nullptr)
        fixedSize_->publish();
}

// Called when the window gets a native window of its own (it is shown, or
// its style changed).
void StandaloneWindow::parentHierarchyChanged() {
    juce::StandaloneFilterWindow::parentHierarchyChanged();
    if (fixedSize_ != nullptr)
        fixedSize_->publish();
    if (auto* peer = getPeer(); peer != nullptr && &peer->getComponent() == this) {
        if (icon_.isValid())
            peer->setIcon(icon_);
    }
}

void StandaloneWindow::restoreSize() {
    const juce::uint32 now = juce::Time::getMillisecondCounter();
    if (restorePending_ || (lastRestoreMs_ != 0 && now - lastRestoreMs_ < kRestoreSpacingMs))
        return;
    restorePending_ = true;
    juce::MessageManager::callAsync(
        [window = juce::Component::SafePointer<StandaloneWindow>(this)] {
            if (window == nullptr)
                return;
            window->restorePending_ = false;
            window->lastRestoreMs_ = juce::Time::getMillisecondCounter();
            const auto size = window->fixedSize_->getSize();
            window->setSize(size.getWidth(), size.getHeight());
        });
}

} // namespace tk::qel
