/*
 * Paints a panel's background, then its border with the same corner radius; the border goes last
 * so that the fill cannot cover its inner half.
 */
#include "plugin/ui/gestureeditor/PanelPainting.h"

#include "plugin/ui/editor/Style.h"

namespace tk::qel {

void paintPanel(juce::Graphics& g, const juce::Rectangle<float>& area, std::uint32_t fill) {
    constexpr float kCornerRadius = 6.0f;
    g.setColour(juce::Colour(fill));
    g.fillRoundedRectangle(area, kCornerRadius);
    g.setColour(juce::Colour(style::panelBorder));
    g.drawRoundedRectangle(area, kCornerRadius, 1.0f);
}

} // namespace tk::qel
