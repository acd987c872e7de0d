#pragma once

#include <optional>

#include <juce_core/juce_core.h>

namespace tk::qel {

// The folder every room lives in: $XDG_DATA_HOME/Talvik/QEL when
// XDG_DATA_HOME is an absolute path, else ~/.local/share/Talvik/QEL; none
// when there is no home folder either. Nothing is created. [any thread]
std::optional<juce::File> dataFolder();

// The folder for user settings, by the same rule: $XDG_CONFIG_HOME when it is
// an absolute path, else ~/.config; none without a home folder. Nothing is
// created. [any thread]
std::optional<juce::File> configHome();

} // namespace tk::qel
