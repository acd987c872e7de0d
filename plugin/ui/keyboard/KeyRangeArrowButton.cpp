/*
 * Draws a flat arrow button whose look follows the pressed and hovered flags JUCE passes in;
 * clicking is left to the base class.
 */
#include "plugin/ui/keyboard/KeyRangeArrowButton.h"

#include <algorithm>

#include "plugin/ui/editor/InsetBounds.h"
#include "plugin/ui/editor/Style.h"

namespace tk::qel {

namespace {
constexpr float kCornerRadius = 3.0f;
constexpr float kHalfWidth = 0.19f;
constexpr float kHalfHeight = 0.26f;
constexpr std::uint32_t kIdleGlyph = 0xD975818F; // textSecondary at alpha 0xD9
} // namespace

KeyRangeArrowButton::KeyRangeArrowButton(const std::string& name, Direction direction)
    : juce::Button(juce::String::fromUTF8(name.c_str()))
    , direction_(direction) {}

void KeyRangeArrowButton::paintButton(juce::Graphics& g, bool highlighted, bool down) {
    const auto area = insetBounds(*this);
    // The fill changes only while pressed, whereas the outline and the triangle also light up on
    // hover.
    g.setColour(juce::Colour(down ? style::selectedFill : style::panelFill));
    g.fillRoundedRectangle(area, kCornerRadius);
    g.setColour(juce::Colour(down || highlighted ? style::selectedStroke : style::iconFrame));
    g.drawRoundedRectangle(area, kCornerRadius, 1.0f);

    // The triangle is sized from the height alone, so a wider button keeps its proportions. At 22
    // by 23 px, d is 22, the centre is (11, 11.5), and the tip and base lie 4.18 px either side of
    // it.
    const auto d = static_cast<float>(std::max(getHeight() - 1, 0));
    const auto cx = static_cast<float>(std::max(getWidth() - 1, 0)) / 2.0f + 0.5f;
    const auto cy = d / 2.0f + 0.5f;
    // The sign picks the direction: positive puts the tip, at cx - dx, on the left, and negative
    // mirrors the triangle.
    const auto dx = kHalfWidth * d * (direction_ == Direction::Left ? 1.0f : -1.0f);
    juce::Path triangle;
    triangle.addTriangle(cx - dx, cy, cx + dx, cy - kHalfHeight * d, cx + dx, cy + kHalfHeight * d);
    g.setColour(juce::Colour(down || highlighted ? style::textPrimary : kIdleGlyph));
    g.fillPath(triangle);
}

} // namespace tk::qel
