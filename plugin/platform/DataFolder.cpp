/*
 * Picks the base folder from the environment, falling back to the home folder. With
 * XDG_DATA_HOME=/srv/data the result is /srv/data/Talvik/QEL; an unset, empty or relative value
 * gives ~/.local/share/Talvik/QEL.
 */
#include "plugin/platform/DataFolder.h"

#include <cstdlib>

namespace tk::qel {

std::optional<juce::File> dataFolder() {
    juce::File base;
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome != nullptr && dataHome[0] == '/') {
        base = juce::File(juce::String::fromUTF8(dataHome));
    } else {
        const auto home = juce::File::getSpecialLocation(juce::File::userHomeDirectory);
        if (home == juce::File())
            return std::nullopt;
        base = home.getChildFile(".local").getChildFile("share");
    }
    return base.getChildFile("Talvik").getChildFile("QEL");
}

} // namespace tk::qel
