#pragma once

#include <optional>

#include <juce_core/juce_core.h>

namespace tk::qel {

// The folder `name` inside `parent`, made (mode 0700) when missing, and only
// when it is a real folder of this user: none when the path is a symbolic
// link, not a folder, or owned by another user, so that nothing is written
// into, or launched from, a folder someone else can change or has planted.
// `name` must be one plain path component.
std::optional<juce::File> privateFolder(const juce::File& parent, const juce::String& name);

// The folder `name` inside the system temporary folder, as privateFolder.
std::optional<juce::File> privateTempFolder(const juce::String& name);

} // namespace tk::qel
