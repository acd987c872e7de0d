/*
 * Keeps a progress value and paints it as a fill over a track; storeUnitValue's result decides
 * whether setProgress repaints.
 */
#include "uicore/controls/ProgressBar.h"

#include <algorithm>

#include "uicore/controls/UnitClamp.h"
#include "uicore/style/Styles.h"

namespace tk::uicore {

ProgressBar::ProgressBar(const std::string& widgetName) {
    setName(juce::String::fromUTF8(widgetName.c_str()));
    setColour(trackColourId, juce::Colour(styles::background));
    setColour(fillColourId, juce::Colour(styles::highlight));
}

void ProgressBar::setProgress(float progress) {
    if (storeUnitValue(progress_, progress))
        repaint();
}

void ProgressBar::paint(juce::Graphics& g) {
    const auto b = getLocalBounds().toFloat();
    // Half the height gives the track semicircular ends while it is wider than high.
    const float corner = b.getHeight() / 2.0f;
    g.setColour(findColour(trackColourId));
    g.fillRoundedRectangle(b, corner);
    if (progress_ > 0.0f) {
        g.setColour(findColour(fillColourId));
        // The fill keeps the track's left edge and height: progress 0.25 of a 200-pixel bar is 50
        // wide.
        g.fillRoundedRectangle(b.withWidth(std::max(progress_ * b.getWidth(), 0.0f)), corner);
    }
}

} // namespace tk::uicore
