/*
 * Paints a table of colours as a grid and turns a mouse release back into one of them. A single
 * row-by-row index ties the parts together: palette() fills the table in that order,
 * swatchBounds() maps an index to its place and indexAt() maps a place to its index. Changing the
 * order in one of them means changing the others, or a click would report a different colour from
 * the one painted there.
 */
#include "uicore/controls/ColorPalette.h"

namespace tk::uicore {

namespace {

// Shared by the swatches of one row; the hue comes from the column.
struct RowShade {
    float saturation;
    float brightness;
};

// Ordered from the top row down. If kRows grows without a new entry here, this still compiles and
// the extra row comes out black.
constexpr RowShade kRowShades[ColorPalette::kRows] = {
    {0.8f, 1.0f}, {0.9f, 0.8f}, {0.95f, 0.6f}, {0.95f, 0.42f}};

} // namespace

ColorPalette::ColorPalette() {
    setSize(kWidth, kHeight);
}

const std::vector<juce::Colour>& ColorPalette::palette() {
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const std::vector<juce::Colour> colours = [] {
        std::vector<juce::Colour> table;
        table.reserve(kRows * kColumns);
        // The hue is column / 24, so column 8 gives 1/3, which is green. It stops at 23/24 because
        // a hue of 1 would be red again.
        for (const auto& shade : kRowShades)
            for (int i = 0; i < kColumns; ++i)
                table.push_back(juce::Colour::fromHSV(static_cast<float>(i) / kColumns,
                                                      shade.saturation, shade.brightness, 1.0f));
        return table;
    }();
    return colours;
}

void ColorPalette::setSelectedColour(juce::Colour colour) {
    if (colour == selectedColour_)
        return;
    selectedColour_ = colour;
    repaint();
}

int ColorPalette::indexAt(juce::Point<int> p) const {
    // Both limits are inclusive: the last grid pixel is 535 across and 95 down.
    const int last = kMargin + kColumns * kCell - 1;
    const int bottom = kMargin + kRows * kCell - 1;
    if (p.x < kMargin || p.x > last || p.y < kMargin || p.y > bottom)
        return -1;
    // Division comes before the multiplication, so it yields whole rows: (60, 35) gives row 27 /
    // 22 = 1 and column 52 / 22 = 2, hence index 26. The range check has to come first, since
    // integer division would also round a position just left of or above the grid to cell 0.
    return (p.y - kMargin) / kCell * kColumns + (p.x - kMargin) / kCell;
}

juce::Rectangle<int> ColorPalette::swatchBounds(int index) {
    // Centres the swatch in its cell with 2 pixels on each side. Index 26 is row 1, column 2, so
    // its swatch starts at (54, 32).
    const int inset = (kCell - kSwatch) / 2;
    return {kMargin + inset + kCell * (index % kColumns),
            kMargin + inset + kCell * (index / kColumns), kSwatch, kSwatch};
}

void ColorPalette::paint(juce::Graphics& g) {
    g.fillAll(juce::Colour(kBackground));
    const auto& colours = palette();
    for (int index = 0; index < static_cast<int>(colours.size()); ++index) {
        const auto swatch = swatchBounds(index).toFloat();
        g.setColour(colours[static_cast<std::size_t>(index)]);
        g.fillRoundedRectangle(swatch, 3.0f);
        // The comparison is exact and includes alpha, so a colour that is not in the table
        // outlines nothing. The initial transparent colour matches none of the opaque swatches.
        if (colours[static_cast<std::size_t>(index)].getARGB() == selectedColour_.getARGB()) {
            g.setColour(juce::Colours::white);
            g.drawRoundedRectangle(swatch, 3.0f, 2.0f);
        }
    }
}

void ColorPalette::mouseUp(const juce::MouseEvent& event) {
    const int index = indexAt(event.getPosition());
    // JUCE sends the release to the component that was pressed, so a drag that ends off the grid
    // arrives here with -1 and picks nothing.
    if (index < 0 || !onColourPicked)
        return;
    // The owner usually closes the palette from inside the callback: call a
    // copy, so nothing of this object is used once the callback runs.
    const auto callback = onColourPicked;
    callback(palette()[static_cast<std::size_t>(index)]);
}

} // namespace tk::uicore
