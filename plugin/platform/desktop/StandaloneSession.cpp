/*
 * Keeps the standalone application's session and room name in its settings, and picks a room to
 * open when those settings cannot be stored. The writing functions go through the live JUCE holder
 * and do nothing without one, while the reading functions work from standaloneSettingsOptions and
 * need no holder. rememberStandaloneRoomName only sets values, so call it before
 * saveStandaloneSession for the name to go out in the same write.
 */
#include "plugin/platform/desktop/StandaloneSession.h"

#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_audio_utils/juce_audio_utils.h>
#include <juce_gui_extra/juce_gui_extra.h>

#include <juce_audio_plugin_client/Standalone/juce_StandaloneFilterWindow.h>

#include "core/storage/Uuid.h"
#include "plugin/platform/desktop/StandaloneSettings.h"
#include "plugin/platform/storage/DataFolder.h"

namespace tk::qel {

namespace {

// The room the name belongs to is kept with it: the session may name
// another room by the time the name is read.
constexpr const char* kRoomUuidKey = "roomUuid";
constexpr const char* kRoomNameKey = "roomName";

// Why no settings file can be written at `file`, as far as the file system
// tells; none when one can.
std::optional<std::string> settingsFileFault(const juce::File& file) {
    // The checks run from the folder to the file and the first match gives the reason. A folder
    // that does not exist yet matches none of them and so reports no fault.
    const juce::File folder = file.getParentDirectory();
    if (folder.existsAsFile())
        return "a file has the name of its folder " + folder.getFullPathName().toStdString();
    if (folder.isDirectory() && !folder.hasWriteAccess())
        return "its folder " + folder.getFullPathName().toStdString() + " is read-only";
    if (file.existsAsFile() && !file.hasWriteAccess())
        return "the file " + file.getFullPathName().toStdString() + " is read-only";
    return std::nullopt;
}

} // namespace

StandaloneSessionWrite saveStandaloneSession(const std::string& state) {
    auto* holder = juce::StandalonePluginHolder::getInstance();
    if (holder == nullptr || holder->settings == nullptr)
        return {};
    juce::MemoryBlock block(state.data(), state.size());
    // JUCE's holder reads this key, in this encoding, when it restores the plug-in's state at
    // start, so neither can change on its own.
    holder->settings->setValue("filterState", block.toBase64Encoding());
    auto* file = dynamic_cast<juce::PropertiesFile*>(holder->settings.get());
    // saveIfNeeded also returns true when no value has changed since the last write. A property
    // set without a file behind it counts as saved too.
    if (file == nullptr || file->saveIfNeeded())
        return {true, std::nullopt};
    const juce::File where = file->getFile();
    // A write can fail for a cause the checks do not look for, such as a full disk; the general
    // text then stands in.
    return {true, settingsFileFault(where).value_or("it could not be written to " +
                                                    where.getFullPathName().toStdString())};
}

std::optional<std::string> roomToOpenWithoutSettings() {
    const juce::File settings = standaloneSettingsOptions().getDefaultFile();
    // An existing settings file ends the search even when it is read-only, since it can still be
    // read.
    if (settings.existsAsFile() || !settingsFileFault(settings))
        return std::nullopt;
    const auto rooms = dataFolder();
    if (!rooms)
        return std::nullopt;
    std::optional<std::string> latest;
    juce::Time latestTime;
    for (const juce::File& folder : rooms->findChildFiles(juce::File::findDirectories, false, "*",
                                                          juce::File::FollowSymlinks::no)) {
        const std::string uuid = folder.getFileName().toStdString();
        const juce::File roomJson = folder.getChildFile("room.json");
        if (!core::isCanonicalUuid(uuid) || !roomJson.existsAsFile())
            continue;
        const juce::Time written = roomJson.getLastModificationTime();
        // The first room found is taken whatever its time; after that only a strictly later one
        // replaces it. With times 100, 300 and 300 the second room is kept.
        if (!latest || written > latestTime) {
            latest = uuid;
            latestTime = written;
        }
    }
    return latest;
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
    // Asking for the key separately tells a missing name, which gives no value, from a stored
    // empty one, which is returned as an empty string.
    if (settings.getValue(kRoomUuidKey).toStdString() != uuid ||
        !settings.containsKey(kRoomNameKey))
        return std::nullopt;
    return settings.getValue(kRoomNameKey).toStdString();
}

} // namespace tk::qel
