#pragma once

#include <memory>

#include <juce_audio_devices/juce_audio_devices.h>

namespace tk::qel {

// JUCE's JACK device type, made here rather than by JUCE's device manager
// (whose module is built without JACK), so that nothing makes it, and so
// loads the JACK library, unless the application asks. Making it touches
// nothing yet; its first scan for devices loads the library and opens a
// client of the JACK server. [message thread]
std::unique_ptr<juce::AudioIODeviceType> createJackDeviceType();

} // namespace tk::qel
