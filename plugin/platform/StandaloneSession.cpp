#include "plugin/platform/StandaloneSession.h"

#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_audio_utils/juce_audio_utils.h>
#include <juce_gui_extra/juce_gui_extra.h>

#include <juce_audio_plugin_client/Standalone/juce_StandaloneFilterWindow.h>

#include "plugin/platform/StandaloneSettings.h"

namespace tk::qel {

namespace {

// The room the name belongs to is kept with it: the session may name
// another room by the time the name is read.
constexpr const char* kRoomUuidKey = "roomUuid";
constexpr const char* kRoomNameKey = "roomName";

} // namespace

bool saveStandaloneSession() {
    auto* holder = juce::StandalonePluginHolder::getInstance();
    if (holder == nullptr)
        return false;
    holder->savePluginState();
    if (auto* file = dynamic_cast<juce::PropertiesFile*>(holder->settings.get()))
        return file->saveIfNeeded();
    return true;
}

void rememberStandaloneRoomName(const std::string& uuid, const std::string& name) {
    auto* holder = juce::StandalonePluginHolder::getInstance();
    if (holder == nullptr || holder->settings == nullptr)
        return;
    // Setting an unchanged value marks nothing to write.
    holder->settings->setValue(kRoomUuidKey, juce::String::fromUTF8(uuid.c_str()));
    holder->settings->setValue(kRoomNameKey, juce::String::fromUTF8(name.c_str()));
}

std::optional<std::string> standaloneRoomName(const std::string& uuid) {
    const juce::PropertiesFile settings(standaloneSettingsOptions());
    if (settings.getValue(kRoomUuidKey).toStdString() != uuid ||
        !settings.containsKey(kRoomNameKey))
        return std::nullopt;
    return settings.getValue(kRoomNameKey).toStdString();
}

} // namespace tk::qel
