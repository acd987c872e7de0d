#pragma once

#include <cstddef>
#include <memory>

#include <juce_gui_basics/juce_gui_basics.h>

namespace tk::uicore {

// A flat symbol button: a round or rounded-square plate with a 1-px border
// and an SVG glyph tinted to the button's state. On (toggled) or held down,
// it paints in the selected colours; the on glyph, where there is one, shows
// while the toggle state is on. Disabled, plate, border and glyph are drawn
// at kDisabledOpacity. Mouse-over changes nothing. [message thread]
class IconButton : public juce::Button {
public:
    enum class Shape { circle = 0, roundedSquare = 1 };

    enum ColourIds {
        plateColourId = 0x2001000,
        plateSelectedColourId = 0x2001001,
        borderColourId = 0x2001002,
        borderSelectedColourId = 0x2001003,
        glyphColourId = 0x2001004,
        glyphSelectedColourId = 0x2001005,
    };

    // One glyph; a click does not toggle. A glyph whose SVG does not parse is
    // left out: the button paints plate and border only.
    IconButton(const void* svgData, std::size_t svgSize);
    // An off and an on glyph; a click toggles.
    IconButton(const void* offSvgData, std::size_t offSvgSize, const void* onSvgData,
               std::size_t onSvgSize);
    ~IconButton() override;

    void setShape(Shape shape);
    Shape getShape() const noexcept { return shape_; }

    void paintButton(juce::Graphics& g, bool shouldDrawButtonAsHighlighted,
                     bool shouldDrawButtonAsDown) override;
    void colourChanged() override;

private:
    std::unique_ptr<juce::Drawable> offGlyph_;
    std::unique_ptr<juce::Drawable> onGlyph_;
    juce::Colour offTint_{juce::Colours::white};
    juce::Colour onTint_{juce::Colours::white};
    Shape shape_ = Shape::circle;
};

} // namespace tk::uicore
