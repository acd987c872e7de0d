#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cmath>

namespace tk::uicore {

// What the mouse is over on the waveform widgets' ranges (the view's
// selection, the scroll bar's thumb): `Hit` is an enumeration with the
// members none, leftEdge, rightEdge and body.

// An edge is caught within this many pixels.
inline constexpr float kRangeEdgeReach = 5.0f;

// The edge within reach of x, the nearer one (the left one on a tie), or none.
template <typename Hit>
Hit rangeEdgeAt(float x, float left, float right) {
    const float toLeft = std::abs(x - left);
    const float toRight = std::abs(x - right);
    if (std::min(toLeft, toRight) > kRangeEdgeReach)
        return Hit::none;
    return toRight >= toLeft ? Hit::leftEdge : Hit::rightEdge;
}

template <typename Hit>
juce::MouseCursor cursorForRangeHit(Hit hit) {
    if (hit == Hit::leftEdge || hit == Hit::rightEdge)
        return juce::MouseCursor::LeftRightResizeCursor;
    if (hit == Hit::body)
        return juce::MouseCursor::DraggingHandCursor;
    return juce::MouseCursor::NormalCursor;
}

} // namespace tk::uicore
