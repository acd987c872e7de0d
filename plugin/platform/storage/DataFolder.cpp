#include "plugin/platform/storage/DataFolder.h"

#include <cstdlib>

namespace tk::qel {

namespace {

// An XDG base folder: the variable's value when it is an absolute path (the
// base directory rules ignore a relative one), else the folder under the
// home folder; none without a home.
std::optional<juce::File> xdgBase(const char* variable, const char* underHome) {
    const char* value = std::getenv(variable);
    if (value != nullptr && value[0] == '/')
        return juce::File(juce::String::fromUTF8(value));
    const auto home = juce::File::getSpecialLocation(juce::File::userHomeDirectory);
    if (home == juce::File())
        return std::nullopt;
    return home.getChildFile(underHome);
}

} // namespace

std::optional<juce::File> dataFolder() {
    const auto base = xdgBase("XDG_DATA_HOME", ".local/share");
    if (!base)
        return std::nullopt;
    return base->getChildFile("Talvik").getChildFile("QEL");
}

std::optional<juce::File> configHome() {
    return xdgBase("XDG_CONFIG_HOME", ".config");
}

} // namespace tk::qel
