#pragma once

// What JUCE's own standalone wrapper includes before its window.
#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_audio_plugin_client/juce_audio_plugin_client.h>
#include <juce_audio_utils/juce_audio_utils.h>
#include <juce_gui_extra/juce_gui_extra.h>

#include <juce_audio_plugin_client/Standalone/juce_StandaloneFilterWindow.h>

#include <memory>

#include "plugin/platform/desktop/FixedWindowSize.h"

namespace tk::qel {

// JUCE's standalone window, which keeps the size that holds the editor:
// window managers are told it as the window's minimum and maximum (also
// after JUCE rewrote its size hints), and a resize that comes from outside
// all the same is undone. It shows QEL's icon in task bars and window
// switchers. [message thread]
class StandaloneWindow final : public juce::StandaloneFilterWindow {
public:
    // As JUCE's window: the title, the settings it stores its state in (not
    // owned) and the audio device they name (StandaloneAudioDevices: JACK
    // beside ALSA, made only when chosen). Its size now is the one it keeps.
    StandaloneWindow(const juce::String& title, juce::PropertySet* settings);

    void resized() override;
    void moved() override;
    void parentHierarchyChanged() override;

private:
    // Puts the window back to its size, once the resize that changed it is
    // through; a window manager that insists gets its way after one try a
    // second, rather than a tug of war.
    void restoreSize();

    std::unique_ptr<FixedWindowSize> fixedSize_;
    // For the window manager (_NET_WM_ICON), given to every native window.
    const juce::Image icon_;
    bool restorePending_ = false;
    juce::uint32 lastRestoreMs_ = 0;
};

} // namespace tk::qel
