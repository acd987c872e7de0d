/*
 * Draws the closed combo box and the rows of its popup. The closed box takes its colours through
 * the box, so a colour set on one box overrides the defaults from the constructor. Popup rows take
 * theirs from this object or use plain white. The drawing methods keep no state between calls.
 */
#include "uicore/controls/ComboBoxLookAndFeel.h"

#include <algorithm>

#include "uicore/style/Font.h"

namespace tk::uicore {

ComboBoxLookAndFeel::ComboBoxLookAndFeel() {
    setColour(juce::PopupMenu::backgroundColourId, juce::Colours::black);
    setColour(juce::ComboBox::textColourId, juce::Colours::white);
    setColour(juce::ComboBox::backgroundColourId, juce::Colours::black);
    setColour(juce::ComboBox::outlineColourId, juce::Colours::white);
    setColour(juce::ComboBox::arrowColourId, juce::Colours::white);
}

juce::Font ComboBoxLookAndFeel::getComboBoxFont(juce::ComboBox& /*box*/) {
    return getRobotoCondensed();
}

void ComboBoxLookAndFeel::drawComboBox(juce::Graphics& g, int width, int height,
                                       bool /*isButtonDown*/, int /*buttonX*/, int /*buttonY*/,
                                       int /*buttonW*/, int /*buttonH*/, juce::ComboBox& box) {
    g.setColour(box.findColour(juce::ComboBox::backgroundColourId));
    g.fillRect(0, 0, width, height);

    g.setColour(box.findColour(juce::ComboBox::outlineColourId));
    // For a 100 x 24 box the outline spans 1.5 to 98.5 across and 3 to 21 down; the clamps stop a
    // tiny box from producing a negative size.
    g.drawRect(juce::Rectangle<float>(1.5f, 3.0f, static_cast<float>(std::max(width - 3, 0)),
                                      static_cast<float>(std::max(height - 6, 0))),
               0.4f);

    // The chevron keeps a fixed distance from the right edge and is centred on the height: a 100 x
    // 24 box gets the points (78, 10), (82, 15) and (87, 10).
    const int h2 = height / 2;
    juce::Path chevron;
    chevron.startNewSubPath(static_cast<float>(width - 22), static_cast<float>(h2 - 2));
    chevron.lineTo(static_cast<float>(width - 18), static_cast<float>(h2 + 3));
    chevron.lineTo(static_cast<float>(width - 13), static_cast<float>(h2 - 2));
    // withAlpha replaces the alpha of the arrow colour, so a transparency set by the owner has no
    // effect here. The faint arrow is the only sign of a disabled box that this method draws.
    g.setColour(
        box.findColour(juce::ComboBox::arrowColourId).withAlpha(box.isEnabled() ? 0.9f : 0.2f));
    g.strokePath(chevron, juce::PathStrokeType(1.0f));
}

void ComboBoxLookAndFeel::drawPopupMenuItem(juce::Graphics& g, const juce::Rectangle<int>& area,
                                            bool isSeparator, bool isActive, bool isHighlighted,
                                            bool isTicked, bool /*hasSubMenu*/,
                                            const juce::String& text,
                                            const juce::String& /*shortcutKeyText*/,
                                            const juce::Drawable* icon,
                                            const juce::Colour* /*textColour*/) {
    auto font = getRobotoCondensed();
    g.setFont(font);

    if (isSeparator) {
        auto strip = area.reduced(5, 0);
        // Skips to the middle of the row: a height of 9 removes 4 pixels, and the line takes the
        // fifth.
        strip.removeFromTop(juce::roundToInt(std::max(area.getHeight(), 0) * 0.5f - 0.5f));
        g.setColour(findColour(juce::PopupMenu::textColourId).withAlpha(0.3f));
        g.fillRect(strip.removeFromTop(1));
        return;
    }

    auto r = area.reduced(1);
    // An inactive row gets no highlight under the mouse and keeps its half-transparent text.
    if (isHighlighted && isActive) {
        g.setColour(findColour(juce::PopupMenu::highlightedBackgroundColourId));
        g.fillRect(r);
        g.setColour(findColour(juce::PopupMenu::highlightedTextColourId));
    } else {
        g.setColour(juce::Colours::white.withMultipliedAlpha(isActive ? 1.0f : 0.5f));
    }

    // The font is only ever shrunk to fit, never enlarged. A row 28 high leaves 26 after the
    // 1-pixel inset, which allows a font height of 20.
    const float maxFontHeight = static_cast<float>(r.getHeight()) / 1.3f;
    if (font.getHeight() > maxFontHeight)
        font.setHeight(maxFontHeight);
    g.setFont(font);

    // Rows narrower than 100 pixels get a smaller inset, for example 3 at a width of 60.
    const int sideInset = std::min(5, area.getWidth() / 20);
    r.reduce(sideInset, 0);
    // This column is taken off even when there is neither icon nor tick, so ticked and unticked
    // texts line up. An icon pushes its text a further half column to the right.
    const auto iconArea = r.removeFromLeft(juce::roundToInt(maxFontHeight)).toFloat();
    if (icon != nullptr) {
        icon->drawWithin(
            g, iconArea,
            juce::RectanglePlacement::centred | juce::RectanglePlacement::onlyReduceInSize, 1.0f);
        r.removeFromLeft(juce::roundToInt(maxFontHeight * 0.5f));
    } else if (isTicked) {
        const auto tick = getTickShape(1.0f);
        // Trims a fifth from each side, so a column 20 wide leaves 12 for the tick, which is
        // scaled in proportion.
        const auto tickArea = iconArea.reduced(iconArea.getWidth() / 5.0f, 0.0f);
        g.fillPath(tick, tick.getTransformToScaleToFit(tickArea, true));
    }
    r.removeFromRight(3);
    g.drawFittedText(text, r, juce::Justification::centredLeft, 1);
}

} // namespace tk::uicore
