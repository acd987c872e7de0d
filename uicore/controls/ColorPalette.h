#pragma once

#include <functional>
#include <vector>

#include <juce_gui_basics/juce_gui_basics.h>

namespace tk::uicore {

// A fixed 24 x 4 grid of colour swatches (24 hues in steps of 15 degrees from
// red; rows from bright to dark) in a 544 x 104 component. Releasing the mouse
// over a cell reports that swatch's colour through onColourPicked; the palette
// keeps no choice of its own. The swatch equal to the selected colour is
// outlined in white. [message thread]
class ColorPalette : public juce::Component {
public:
    static constexpr int kColumns = 24;
    static constexpr int kRows = 4;
    static constexpr int kMargin = 8;
    static constexpr int kCell = 22;
    static constexpr int kSwatch = 18;
    static constexpr int kWidth = 2 * kMargin + kColumns * kCell; // 544
    static constexpr int kHeight = 2 * kMargin + kRows * kCell;   // 104
    static constexpr juce::uint32 kBackground = 0xFF141414;

    ColorPalette();

    void setSelectedColour(juce::Colour colour);
    juce::Colour getSelectedColour() const noexcept { return selectedColour_; }

    // The 96 swatch colours, row by row, built once per process.
    static const std::vector<juce::Colour>& palette();

    // The cell under a position in component coordinates, or -1 outside the
    // grid. The gaps between swatches belong to the cell they lie in.
    int indexAt(juce::Point<int> position) const;

    // The swatch of cell `index` in component coordinates.
    static juce::Rectangle<int> swatchBounds(int index);

    void paint(juce::Graphics& g) override;
    void mouseUp(const juce::MouseEvent& event) override;

    std::function<void(juce::Colour)> onColourPicked;

private:
    juce::Colour selectedColour_;
};

} // namespace tk::uicore
