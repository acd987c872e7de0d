#pragma once

#include <algorithm>
#include <cmath>

namespace tk::qel::core {

// A playhead marker over a view's span. [message thread]
class IPlayhead {
public:
    virtual ~IPlayhead() = default;
    // Shows or hides the marker.
    virtual void setEnabled(bool enabled) = 0;
    // A ratio of the view's span, shown where shownPlayheadRatio puts it.
    virtual void setPosition(float ratio) = 0;
};

// Where a playhead shows `ratio`: a value outside 0..1 at the nearer end, a
// value that is not a number at the start, so that the marker never leaves
// its view or lands nowhere.
inline float shownPlayheadRatio(float ratio) {
    return std::isnan(ratio) ? 0.0f : std::clamp(ratio, 0.0f, 1.0f);
}

} // namespace tk::qel::core
