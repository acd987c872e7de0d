#include "plugin/standalone/StandaloneAudioDevices.h"

#include <utility>

namespace tk::qel {

namespace {

const juce::String kJack{"JACK"};
// Where JUCE's holder keeps the audio device the user chose.
const juce::String kAudioSetupKey{"audioSetup"};

// Whether the audio device saved in `settings` is one of JACK's.
bool savedDeviceNeedsJack(const juce::PropertySet& settings) {
    const auto saved = settings.getXmlValue(kAudioSetupKey);
    return saved != nullptr && saved->getStringAttribute("deviceType") == kJack;
}

} // namespace

StandaloneAudioDevices::StandaloneAudioDevices(OnDemandDeviceType::Factory makeJack)
    : makeJack_(std::move(makeJack)) {}

std::unique_ptr<juce::PropertySet>
StandaloneAudioDevices::startingSettings(const juce::PropertySet* settings) {
    if (settings == nullptr)
        return nullptr;
    auto copy = std::make_unique<juce::PropertySet>();
    copy->addAllPropertiesFrom(*settings);
    // A setup that names no device: the holder opens none (and ALSA's
    // default not in JACK's place).
    if (savedDeviceNeedsJack(*settings)) {
        const juce::XmlElement noDevice("DEVICESETUP");
        copy->setValue(kAudioSetupKey, &noDevice);
    }
    return copy;
}

void StandaloneAudioDevices::finishStart(juce::StandalonePluginHolder& holder,
                                         juce::PropertySet* settings) const {
    if (settings != nullptr)
        holder.settings.setNonOwned(settings);
    auto& manager = holder.deviceManager;
    manager.addAudioDeviceType(std::make_unique<OnDemandDeviceType>(kJack, manager, makeJack_));
    if (settings != nullptr && savedDeviceNeedsJack(*settings))
        holder.reloadAudioDeviceState(holder.getNumInputChannels() > 0, {}, nullptr);
}

} // namespace tk::qel
