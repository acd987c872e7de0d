#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace tk::qel {

// Where the standalone application keeps its settings (audio device, window
// position, the instance's state): QEL.settings in the XDG config folder
// (configHome), which is ~/.config/QEL.settings unless XDG_CONFIG_HOME names
// another absolute folder. Read when called. [message thread]
juce::PropertiesFile::Options standaloneSettingsOptions();

} // namespace tk::qel
