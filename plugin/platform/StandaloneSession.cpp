#include "plugin/platform/StandaloneSession.h"

#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_audio_utils/juce_audio_utils.h>
#include <juce_gui_extra/juce_gui_extra.h>

#include <juce_audio_plugin_client/Standalone/juce_StandaloneFilterWindow.h>

namespace tk::qel {

bool saveStandaloneSession() {
    auto* holder = juce::StandalonePluginHolder::getInstance();
    if (holder == nullptr)
        return false;
    holder->savePluginState();
    if (auto* file = dynamic_cast<juce::PropertiesFile*>(holder->settings.get()))
        return file->saveIfNeeded();
    return true;
}

} // namespace tk::qel
