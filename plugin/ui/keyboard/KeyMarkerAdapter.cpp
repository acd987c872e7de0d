/*
 * Redraws the keyboard's marks from a complete list each time, clearing first so that keys no
 * longer listed lose theirs.
 */
#include "plugin/ui/keyboard/KeyMarkerAdapter.h"

#include "plugin/ui/adapters/Utf8.h"

namespace tk::qel {

void KeyMarkerAdapter::setMarkedKeys(const std::vector<core::KeyMarking>& markings) {
    keyboard_.clearMarkers();
    keyboard_.clearColors();
    for (const auto& marking : markings) {
        // The colour text is hex in alpha, red, green, blue order: "FF7EC8FF" is opaque, while
        // "7EC8FF" alone would have alpha 0 and be invisible.
        keyboard_.setMarker(marking.key, juce::Colour(static_cast<juce::uint32>(
                                             fromUtf8(marking.color).getHexValue32())));
        if (marking.selected)
            keyboard_.setColor(marking.key, juce::Colour(kSelectedKeyColour));
    }
}

} // namespace tk::qel
