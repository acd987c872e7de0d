/*
 * Stands in for another device type that is costly to make. Each query goes through chosenType(),
 * which returns the real type or null, and null becomes an answer that means no device. Changes
 * the real type reports come back through forwarder_ to this type's own listeners.
 */
#include "plugin/standalone/OnDemandDeviceType.h"

#include <utility>

namespace tk::qel {

OnDemandDeviceType::OnDemandDeviceType(const juce::String& name,
                                       const juce::AudioDeviceManager& manager, Factory factory)
    : juce::AudioIODeviceType(name)
    , manager_(manager)
    , factory_(std::move(factory)) {}

OnDemandDeviceType::~OnDemandDeviceType() {
    // Detached first, so a change reported while type_ is destroyed cannot call into this
    // half-destroyed object.
    if (type_ != nullptr)
        type_->removeListener(&forwarder_);
}

juce::AudioIODeviceType* OnDemandDeviceType::chosenType() const {
    // Only the making depends on the manager's choice: under the name "JACK" with ALSA current
    // this gives null, with JACK current the type is made, and after a switch back to ALSA the
    // kept type still answers.
    if (type_ == nullptr && manager_.getCurrentAudioDeviceType() == getTypeName()) {
        auto made = factory_();
        // Nothing is stored, so the next query tries the factory again.
        if (made == nullptr)
            return nullptr;
        made->addListener(&forwarder_);
        made->scanForDevices();
        type_ = std::move(made);
    }
    return type_.get();
}

void OnDemandDeviceType::scanForDevices() {
    // A type made just now has scanned already.
    if (type_ != nullptr)
        type_->scanForDevices();
    else
        chosenType();
}

juce::StringArray OnDemandDeviceType::getDeviceNames(bool wantInputNames) const {
    if (auto* type = chosenType())
        return type->getDeviceNames(wantInputNames);
    return {};
}

int OnDemandDeviceType::getDefaultDeviceIndex(bool forInput) const {
    if (auto* type = chosenType())
        return type->getDefaultDeviceIndex(forInput);
    return -1;
}

int OnDemandDeviceType::getIndexOfDevice(juce::AudioIODevice* device, bool asInput) const {
    if (auto* type = chosenType())
        return type->getIndexOfDevice(device, asInput);
    return -1;
}

bool OnDemandDeviceType::hasSeparateInputsAndOutputs() const {
    if (auto* type = chosenType())
        return type->hasSeparateInputsAndOutputs();
    return true;
}

juce::AudioIODevice* OnDemandDeviceType::createDevice(const juce::String& outputDeviceName,
                                                      const juce::String& inputDeviceName) {
    if (auto* type = chosenType())
        return type->createDevice(outputDeviceName, inputDeviceName);
    return nullptr;
}

void OnDemandDeviceType::ListChangeForwarder::audioDeviceListChanged() {
    owner_.callDeviceChangeListeners();
}

} // namespace tk::qel
