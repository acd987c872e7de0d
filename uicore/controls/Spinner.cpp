/*
 * Showing the component sets the angle to zero and starts the timer; hiding it stops the timer.
 * Each tick advances the angle and asks for a repaint, and painting draws the glyph turned by that
 * angle. A colour change only needs a repaint too, because painting recolours the glyph first.
 */
#include "uicore/controls/Spinner.h"

#include <algorithm>
#include <cstddef>

#include <BinaryData.h>

#include "uicore/style/Icon.h"
#include "uicore/style/Styles.h"

namespace tk::uicore {

Spinner::Spinner(const std::string& widgetName)
    : glyph_(loadWhiteIcon(BinaryData::loader_svg,
                           static_cast<std::size_t>(std::max(BinaryData::loader_svgSize, 0)))) {
    setName(juce::String::fromUTF8(widgetName.c_str()));
    setColour(glyphColourId, juce::Colour(styles::highlight));
}

Spinner::~Spinner() {
    glyph_.reset();
    stopTimer();
}

void Spinner::visibilityChanged() {
    if (isVisible()) {
        angle_ = 0.0f;
        startTimerHz(kTimerHz);
    } else {
        stopTimer();
    }
}

void Spinner::colourChanged() {
    repaint();
}

void Spinner::timerCallback() {
    float next = angle_ + kStep;
    // One subtraction is enough, since a step is far smaller than a turn.
    if (next >= kFullTurn)
        next -= kFullTurn;
    angle_ = next;
    repaint();
}

void Spinner::paint(juce::Graphics& g) {
    if (glyph_ == nullptr)
        return;
    tintIcon(glyph_.get(), tint_, findColour(glyphColourId));
    const auto b = getLocalBounds().toFloat();
    const float x = b.getX(), y = b.getY(), w = b.getWidth(), h = b.getHeight();
    juce::Graphics::ScopedSaveState state(g);
    g.addTransform(juce::AffineTransform::rotation(angle_, x + w / 2.0f, y + h / 2.0f));
    // A tenth of each side stays free: 40 px of width leaves a 32 px box starting at 4.
    glyph_->drawWithin(
        g, {x + 0.1f * w, y + 0.1f * h, std::max(w - 0.2f * w, 0.0f), std::max(h - 0.2f * h, 0.0f)},
        juce::RectanglePlacement::centred, 1.0f);
}

} // namespace tk::uicore
