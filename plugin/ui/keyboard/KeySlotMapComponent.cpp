/*
 * Paints the whole key range as equal columns with ticks and a band, and turns pointer positions
 * back into keys. Its public fields are written from outside, followed by a repaint; presses and
 * drags go out through the callback and do not change the band here.
 */
#include "plugin/ui/keyboard/KeySlotMapComponent.h"

#include <algorithm>

#include "plugin/ui/editor/Style.h"

namespace tk::qel {

namespace {
constexpr float kTickThickness = 1.3f;
constexpr std::uint32_t kBandFill = 0x403A6AD8; // accent at alpha 0x40
} // namespace

int KeySlotMapComponent::keyAt(int x) const {
    const auto width = static_cast<double>(getWidth());
    if (width < 1.0)
        return 0;
    // At 640 px with 128 keys a column is 5 px, so x = 12 gives key 2 and x = 700 gives 140. The
    // cast truncates towards zero, so x = -3 still gives 0 while x = -12 gives -2.
    return static_cast<int>(static_cast<double>(x) / (width / kKeys));
}

void KeySlotMapComponent::paint(juce::Graphics& g) {
    const auto c = static_cast<float>(std::max(getWidth() - 1, 0));
    const auto d = static_cast<float>(std::max(getHeight() - 1, 0));
    // Columns share the width less one pixel, which leaves room for the half-pixel offset that
    // centres the 1 px frame lines on pixels.
    const auto u = c / kKeys;

    g.setColour(juce::Colour(style::controlWell));
    g.fillRect(0.5f, 0.5f, c, d);

    g.setColour(juce::Colour(style::accentBright));
    for (const auto key : ticks) {
        // The extra 0.5 key centres the tick in its column: at 641 px wide u is 5, so key 60 lands
        // at x = 303.
        const auto x = (static_cast<float>(key) + 0.5f) * u + 0.5f;
        g.drawLine(x, 1.5f, x, d - 0.5f, kTickThickness);
    }

    // The + 1 counts the last key, since both ends are inclusive: keys 36 to 83 at u = 5 start at
    // 180.5 and span 240. An inverted window gets width 0. Drawn after the ticks, the translucent
    // fill lets them show through.
    const juce::Rectangle<float> band(
        static_cast<float>(window.first) * u + 0.5f, 0.5f,
        std::max(u * static_cast<float>(window.last - window.first + 1), 0.0f), d);
    g.setColour(juce::Colour(kBandFill));
    g.fillRect(band);
    g.setColour(juce::Colour(style::accent));
    g.drawRect(band, 1.0f);

    g.setColour(juce::Colour(style::guide));
    g.drawRect(juce::Rectangle<float>(0.5f, 0.5f, c, d), 1.0f);
}

void KeySlotMapComponent::mouseDown(const juce::MouseEvent& event) {
    point(event);
}

void KeySlotMapComponent::mouseDrag(const juce::MouseEvent& event) {
    point(event);
}

void KeySlotMapComponent::point(const juce::MouseEvent& event) {
    // Calling an empty std::function would throw, so pointing does nothing while no callback is
    // set.
    if (onSlotPointed)
        onSlotPointed(keyAt(event.x));
}

} // namespace tk::qel
