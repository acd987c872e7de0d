#pragma once

#include <string>

#include <juce_core/juce_core.h>

namespace tk::qel {

// Text from the core (UTF-8 bytes) as a JUCE string.
inline juce::String fromUtf8(const std::string& text) {
    return juce::String::fromUTF8(text.data(), static_cast<int>(text.size()));
}

} // namespace tk::qel
