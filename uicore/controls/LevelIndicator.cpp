/*
 * Keeps a level and paints it as a fill over a rounded track. setLevel lets storeUnitValue update
 * the level and repaints if it returns true; paint then gets the fill's rectangle from fillArea.
 */
#include "uicore/controls/LevelIndicator.h"

#include <algorithm>

#include "uicore/controls/UnitClamp.h"
#include "uicore/style/Styles.h"

namespace tk::uicore {

LevelIndicator::LevelIndicator(const std::string& widgetName, Orientation orientation)
    : orientation_(orientation) {
    setName(juce::String::fromUTF8(widgetName.c_str()));
    setColour(trackColourId, juce::Colour(styles::background));
    setColour(fillColourId, juce::Colour(styles::highlight));
}

void LevelIndicator::setLevel(float level) {
    if (storeUnitValue(level_, level))
        repaint();
}

juce::Rectangle<float> LevelIndicator::fillArea(juce::Rectangle<float> b) const {
    if (level_ <= 0.0f)
        return {};
    if (orientation_ == Orientation::vertical) {
        // The fill grows upwards, so its top moves: level 0.25 in an area from 0 to 100 puts the
        // top at 75.
        const float top = b.getBottom() - level_ * b.getHeight();
        return {b.getX(), top, b.getWidth(), std::max(b.getBottom() - top, 0.0f)};
    }
    return {b.getX(), b.getY(), std::max(level_ * b.getWidth(), 0.0f), b.getHeight()};
}

void LevelIndicator::paint(juce::Graphics& g) {
    const auto b = getLocalBounds().toFloat();
    // Half the shorter side rounds the ends fully in either orientation.
    const float corner = std::min(b.getWidth(), b.getHeight()) / 2.0f;
    g.setColour(findColour(trackColourId));
    g.fillRoundedRectangle(b, corner);
    if (level_ > 0.0f) {
        g.setColour(findColour(fillColourId));
        g.fillRoundedRectangle(fillArea(b), corner);
    }
}

} // namespace tk::uicore
