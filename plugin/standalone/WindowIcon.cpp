/*
 * Renders the embedded SVG into a square image, or returns an invalid one for a size below 1 or an
 * unreadable drawing.
 */
#include "plugin/standalone/WindowIcon.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <BinaryData.h>

namespace tk::qel {

juce::Image makeWindowIcon(int size) {
    if (size <= 0)
        return {};
    const auto drawing = juce::Drawable::createFromImageData(
        BinaryData::qel_svg, static_cast<std::size_t>(std::max(BinaryData::qel_svgSize, 0)));
    if (drawing == nullptr)
        return {};
    // Cleared to transparent, so uncovered margins show nothing.
    juce::Image icon(juce::Image::ARGB, size, size, true);
    juce::Graphics g(icon);
    drawing->drawWithin(g, icon.getBounds().toFloat(), juce::RectanglePlacement::centred, 1.0f);
    return icon;
}

} // namespace tk::qel
