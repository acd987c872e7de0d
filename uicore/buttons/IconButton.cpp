/*
 * Paints a plate and a glyph whose colours follow the button's toggle, press and enabled state.
 * The constructors load the glyphs and store the default colours under the button's own colour
 * ids. paintButton looks those colours up on every paint, so an override made with setColour shows
 * at the next repaint. Changes of shape or colour only request that repaint, and the drawing
 * itself stays in paintButton.
 */
#include "uicore/buttons/IconButton.h"

#include <algorithm>

#include "uicore/buttons/DisabledOpacity.h"
#include "uicore/style/Icon.h"
#include "uicore/style/Styles.h"

namespace tk::uicore {

IconButton::IconButton(const void* svgData, std::size_t svgSize)
    : juce::Button({})
    , offGlyph_(loadWhiteIcon(svgData, svgSize)) {
    setColour(plateColourId, juce::Colour(styles::iconPlate));
    setColour(plateSelectedColourId, juce::Colour(styles::iconPlateSelected));
    setColour(borderColourId, juce::Colour(styles::iconBorder));
    setColour(borderSelectedColourId, juce::Colour(styles::iconBorderSelected));
    setColour(glyphColourId, juce::Colour(styles::iconGlyph));
    setColour(glyphSelectedColourId, juce::Colour(styles::iconGlyphSelected));
}

// The one-glyph constructor runs first and sets the colours and the off glyph. If the on glyph
// fails to load, onGlyph_ stays null and the button still toggles, showing the off glyph in both
// states.
IconButton::IconButton(const void* offSvgData, std::size_t offSvgSize, const void* onSvgData,
                       std::size_t onSvgSize)
    : IconButton(offSvgData, offSvgSize) {
    onGlyph_ = loadWhiteIcon(onSvgData, onSvgSize);
    setClickingTogglesState(true);
}

IconButton::~IconButton() {
    onGlyph_.reset();
    offGlyph_.reset();
}

void IconButton::setShape(Shape shape) {
    shape_ = shape;
    repaint();
}

// JUCE calls this when a colour is set on the button, and the repaint makes the new colour visible
// at once.
void IconButton::colourChanged() {
    repaint();
}

void IconButton::paintButton(juce::Graphics& g, bool /*shouldDrawButtonAsHighlighted*/,
                             bool shouldDrawButtonAsDown) {
    const bool on = getToggleState();
    // A press borrows the selected colours, but the choice of glyph below looks at the toggle
    // state alone.
    const bool selected = shouldDrawButtonAsDown || on;
    const auto plate = findColour(selected ? plateSelectedColourId : plateColourId);
    const auto border = findColour(selected ? borderSelectedColourId : borderColourId);
    const auto glyphColour = findColour(selected ? glyphSelectedColourId : glyphColourId);
    const float opacity = isEnabled() ? 1.0f : kDisabledOpacity;

    const auto bounds = getLocalBounds().toFloat();
    // The plate is inset by half a pixel on each side because a 1-pixel stroke straddles its path.
    // In a 40-pixel-wide button the plate runs from 0.5 to 39.5 and its border fills 0 to 40
    // without being clipped. The clamp keeps an empty button from getting a negative size.
    const float w = std::max(bounds.getWidth() - 1.0f, 0.0f);
    const float h = std::max(bounds.getHeight() - 1.0f, 0.0f);
    const juce::Rectangle<float> plateArea(bounds.getX() + 0.5f, bounds.getY() + 0.5f, w, h);
    const float corner = 0.2f * std::min(w, h);

    juce::Path outline;
    if (shape_ == Shape::roundedSquare)
        outline.addRoundedRectangle(plateArea, corner);
    else
        outline.addEllipse(plateArea);
    g.setColour(plate.withMultipliedAlpha(opacity));
    g.fillPath(outline);
    g.setColour(border.withMultipliedAlpha(opacity));
    g.strokePath(outline, juce::PathStrokeType(1.0f));

    const bool useOnGlyph = on && onGlyph_ != nullptr;
    juce::Drawable* glyph = useOnGlyph ? onGlyph_.get() : offGlyph_.get();
    // Each glyph is paired with its own tint member, so the two never share one.
    juce::Colour& tint = useOnGlyph ? onTint_ : offTint_;
    if (glyph == nullptr)
        return;
    tintIcon(glyph, tint, glyphColour);
    // A margin of 22 % on each side leaves the glyph 56 % of the plate: 39 pixels of plate give
    // about 21.8 of glyph.
    const juce::Rectangle<float> glyphArea(
        plateArea.getX() + 0.22f * w, plateArea.getY() + 0.22f * h, std::max(w - 0.44f * w, 0.0f),
        std::max(h - 0.44f * h, 0.0f));
    glyph->drawWithin(g, glyphArea, juce::RectanglePlacement::centred, opacity);
}

} // namespace tk::uicore
