#pragma once

// What JUCE's own standalone wrapper includes before its window.
#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_audio_plugin_client/juce_audio_plugin_client.h>
#include <juce_audio_utils/juce_audio_utils.h>
#include <juce_gui_extra/juce_gui_extra.h>

#include <juce_audio_plugin_client/Standalone/juce_StandaloneFilterWindow.h>

namespace tk::qel {

// JUCE's standalone window, which keeps the editor's fixed size also under
// window managers that size windows themselves (tiling ones): every move or
// resize publishes the window's size as its minimum and maximum.
// [message thread]
class StandaloneWindow final : public juce::StandaloneFilterWindow {
public:
    // As JUCE's window: the title, the settings it stores its state in (not
    // owned) and the default audio device; the size is published at once.
    StandaloneWindow(const juce::String& title, juce::PropertySet* settings);

    void resized() override;
    void moved() override;
};

} // namespace tk::qel
