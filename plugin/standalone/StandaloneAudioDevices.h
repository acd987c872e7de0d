#pragma once

// What JUCE's own standalone wrapper includes before its holder.
#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_audio_plugin_client/juce_audio_plugin_client.h>
#include <juce_audio_utils/juce_audio_utils.h>
#include <juce_gui_extra/juce_gui_extra.h>

#include <juce_audio_plugin_client/Standalone/juce_StandaloneFilterWindow.h>

#include <memory>

#include "plugin/standalone/OnDemandDeviceType.h"

namespace tk::qel {

// The standalone application's audio device types: ALSA, the one JUCE's
// device manager builds (its device module is built without JACK), and JACK
// beside it, which is made, and its library loaded, only once it is the
// current type (OnDemandDeviceType): the user picked it, or the saved
// settings name it.
//
// JUCE's plug-in holder opens the saved audio device while it is being built,
// before anything can add a type to its device manager. So it starts on a copy
// of the settings (startingSettings), which names no device where the saved
// settings name JACK; then finishStart hands it the settings themselves, adds
// JACK and opens the device they name. [message thread]
class StandaloneAudioDevices {
public:
    // `makeJack` makes JACK's device type when it is chosen.
    explicit StandaloneAudioDevices(OnDemandDeviceType::Factory makeJack);

    // The settings for the holder to start on (it owns them): a copy of
    // `settings`, without the saved audio device when that needs JACK. Null
    // when `settings` is null.
    static std::unique_ptr<juce::PropertySet> startingSettings(const juce::PropertySet* settings);

    // Gives `holder`, started on startingSettings(settings), `settings`
    // (not owned) to keep its state in, offers JACK beside ALSA and opens the
    // audio device the settings name where that needs JACK.
    void finishStart(juce::StandalonePluginHolder& holder, juce::PropertySet* settings) const;

private:
    const OnDemandDeviceType::Factory makeJack_;
};

} // namespace tk::qel
