#pragma once

// Helpers for the widget tests: paint a component into an image with no
// display, and probe its pixels.

#include <cmath>
#include <cstdlib>

#include <juce_gui_basics/juce_gui_basics.h>

namespace tk::uicore::test {

// The component and its children painted over transparent black.
inline juce::Image paintToImage(juce::Component& component) {
    juce::Image image(juce::Image::ARGB, std::max(component.getWidth(), 1),
                      std::max(component.getHeight(), 1), true);
    juce::Graphics g(image);
    component.paintEntireComponent(g, false);
    return image;
}

// Whether two colours differ by at most `tolerance` in each of A, R, G, B.
inline bool near(juce::Colour a, juce::Colour b, int tolerance = 3) {
    return std::abs(a.getAlpha() - b.getAlpha()) <= tolerance &&
           std::abs(a.getRed() - b.getRed()) <= tolerance &&
           std::abs(a.getGreen() - b.getGreen()) <= tolerance &&
           std::abs(a.getBlue() - b.getBlue()) <= tolerance;
}

// The number of pixels in `area` whose colour is near `colour`.
inline int countNear(const juce::Image& image, juce::Rectangle<int> area, juce::Colour colour,
                     int tolerance = 3) {
    int count = 0;
    area = area.getIntersection(image.getBounds());
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            count += near(image.getPixelAt(x, y), colour, tolerance) ? 1 : 0;
    return count;
}

// Whether every pixel of both images is equal.
inline bool sameImage(const juce::Image& a, const juce::Image& b) {
    if (a.getBounds() != b.getBounds())
        return false;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt(x, y) != b.getPixelAt(x, y))
                return false;
    return true;
}

// Counts a component's repaint requests with no display: JUCE hands every
// repaint of a visible component to its cached image first. The component
// owns the counter (install() returns it); while installed, the component
// cannot be painted.
class RepaintCounter : public juce::CachedComponentImage {
public:
    static RepaintCounter& install(juce::Component& component) {
        auto* counter = new RepaintCounter;
        component.setVisible(true);
        component.setCachedComponentImage(counter);
        counter->count_ = 0;
        return *counter;
    }

    int count() const noexcept { return count_; }

    void paint(juce::Graphics&) override {}
    bool invalidateAll() override {
        ++count_;
        return false;
    }
    bool invalidate(const juce::Rectangle<int>&) override {
        ++count_;
        return false;
    }
    void releaseResources() override {}

private:
    RepaintCounter() = default;
    int count_ = 0;
};

// A mouse event of the desktop's main mouse source on `component`, whose
// button went down at `downAt`; `dragged` tells whether it has moved since.
inline juce::MouseEvent mouseEventAt(juce::Component& component, juce::Point<float> position,
                                     juce::ModifierKeys modifiers, juce::Point<float> downAt,
                                     bool dragged) {
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent(
        juce::Desktop::getInstance().getMainMouseSource(), position, modifiers,
        juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
        juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
        juce::MouseInputSource::defaultTiltY, &component, &component, now, downAt, now, 1, dragged);
}

// The same, pressed where it is.
inline juce::MouseEvent mouseEventAt(
    juce::Component& component, juce::Point<float> position,
    juce::ModifierKeys modifiers = juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier)) {
    return mouseEventAt(component, position, modifiers, position, false);
}

} // namespace tk::uicore::test
