#include "plugin/platform/desktop/StandaloneSettings.h"

#include "plugin/platform/storage/DataFolder.h"

namespace tk::qel {

juce::PropertiesFile::Options standaloneSettingsOptions() {
    juce::PropertiesFile::Options options;
    options.applicationName = JucePlugin_Name;
    options.filenameSuffix = ".settings";
    options.osxLibrarySubFolder = "Application Support";
    // An absolute folder name is taken as it stands; without a home folder,
    // JUCE's own default.
    const auto folder = configHome();
    options.folderName = folder ? folder->getFullPathName() : juce::String("~/.config");
    return options;
}

} // namespace tk::qel
