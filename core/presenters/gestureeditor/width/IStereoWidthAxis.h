#pragma once

namespace tk::qel::core {

// The time axis of the stereo-width editor. [message thread]
class IStereoWidthAxis {
public:
    virtual ~IStereoWidthAxis() = default;
    // Seconds; a negative duration shows as 0.
    virtual void setDuration(float seconds) = 0;
};

} // namespace tk::qel::core
