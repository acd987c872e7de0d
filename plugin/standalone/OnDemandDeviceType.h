#pragma once

#include <functional>
#include <memory>

#include <juce_audio_devices/juce_audio_devices.h>

namespace tk::qel {

// A device type in a device manager's list that makes the type it stands for
// (and lets it scan for devices) only once the manager has it as its current
// type: the user picked it in the audio settings, or the saved settings name
// it. Until then it lists no devices and touches nothing, however often the
// manager or its settings dialog scan every type. Once made, the type is
// kept and everything is passed on to it. [message thread]
class OnDemandDeviceType final : public juce::AudioIODeviceType {
public:
    using Factory = std::function<std::unique_ptr<juce::AudioIODeviceType>()>;

    // `name` is the name the type it stands for has; `manager` is the device
    // manager this type is added to (it outlives the type, which it owns).
    OnDemandDeviceType(const juce::String& name, const juce::AudioDeviceManager& manager,
                       Factory factory);
    ~OnDemandDeviceType() override;

    void scanForDevices() override;
    juce::StringArray getDeviceNames(bool wantInputNames) const override;
    int getDefaultDeviceIndex(bool forInput) const override;
    int getIndexOfDevice(juce::AudioIODevice* device, bool asInput) const override;
    bool hasSeparateInputsAndOutputs() const override;
    juce::AudioIODevice* createDevice(const juce::String& outputDeviceName,
                                      const juce::String& inputDeviceName) override;

private:
    // Passes the made type's news of a changed device list on to this
    // type's own listeners (the manager).
    struct ListChangeForwarder final : juce::AudioIODeviceType::Listener {
        explicit ListChangeForwarder(OnDemandDeviceType& owner)
            : owner_(owner) {}
        void audioDeviceListChanged() override;
        OnDemandDeviceType& owner_;
    };

    // The type it stands for, made and scanned the first time it is asked
    // for while the manager has this type as its current one; null before.
    juce::AudioIODeviceType* chosenType() const;

    const juce::AudioDeviceManager& manager_;
    const Factory factory_;
    mutable ListChangeForwarder forwarder_{*this};
    // Made from a const query (the manager asks for device names when it
    // picks a type): what is made is a cache of what the queries answer.
    mutable std::unique_ptr<juce::AudioIODeviceType> type_;
};

} // namespace tk::qel
