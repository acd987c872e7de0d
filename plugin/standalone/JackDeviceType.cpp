#include "plugin/standalone/JackDeviceType.h"

#include <dlfcn.h>

#include <iostream>

#include <jack/jack.h>

// JUCE's own JACK implementation (ISC licence), compiled here, in the
// standalone program only: the device module's source leaves it out. JUCE's
// modules are made of such included sources.
#include <juce_audio_devices/native/juce_linux_JackAudio.cpp> // NOLINT(bugprone-suspicious-include)

namespace tk::qel {

std::unique_ptr<juce::AudioIODeviceType> createJackDeviceType() {
    return std::make_unique<juce::JackAudioIODeviceType>();
}

} // namespace tk::qel
