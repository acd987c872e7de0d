#pragma once

namespace tk::qel::core {

// A playhead marker over a view's span. Message thread.
class IPlayhead {
public:
    virtual ~IPlayhead() = default;
    // Shows or hides the marker.
    virtual void setEnabled(bool enabled) = 0;
    // A ratio of the view's span; a value outside 0..1 is shown at the
    // nearer end.
    virtual void setPosition(float ratio) = 0;
};

} // namespace tk::qel::core
