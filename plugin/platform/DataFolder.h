#pragma once

#include <optional>

#include <juce_core/juce_core.h>

namespace tk::qel {

// The folder every room lives in: $XDG_DATA_HOME/Talvik/QEL when
// XDG_DATA_HOME is an absolute path, else ~/.local/share/Talvik/QEL; none
// when there is no home folder either. Nothing is created. Any thread.
std::optional<juce::File> dataFolder();

} // namespace tk::qel
