/*
 * Turns SVG text into a drawable and recolours it in place, finding the parts to change by the
 * colour they carry now.
 */
#include "uicore/style/Icon.h"

#include <new>

namespace tk::uicore {

std::unique_ptr<juce::Drawable> loadWhiteIcon(const void* data, std::size_t size) {
    // The size limit also keeps the cast to int below in range.
    if (data == nullptr || size == 0 || size > kMaxIconBytes)
        return nullptr;
    const auto* text = static_cast<const char*>(data);
    const auto length = static_cast<int>(size);
    if (!juce::CharPointer_UTF8::isValidString(text, length))
        return nullptr;
    try {
        const auto svg = juce::String::fromUTF8(text, length).replace("currentColor", "#FFFFFF");
        const auto xml = juce::XmlDocument::parse(svg);
        if (xml == nullptr)
            return nullptr;
        return juce::Drawable::createFromSVG(*xml);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void tintIcon(juce::Drawable* drawable, juce::Colour& tint, juce::Colour colour) {
    if (drawable == nullptr || tint == colour)
        return;
    drawable->replaceColour(tint, colour);
    // A stale record would match nothing at the next change, and the icon would keep its old
    // colour.
    tint = colour;
}

} // namespace tk::uicore
