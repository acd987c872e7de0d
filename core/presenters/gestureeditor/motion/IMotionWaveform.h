#pragma once

#include <memory>
#include <vector>

namespace tk::qel::core {

// The dry sound drawn behind the motion or the stereo-width curve along the
// time axis. [message thread]
class IMotionWaveform {
public:
    virtual ~IMotionWaveform() = default;
    using Channels = std::vector<std::vector<float>>;
    // One array of samples per channel; null or an empty list draws nothing.
    // The samples are the gesture's own, shared rather than copied: a
    // ten-minute stereo sound is 230 MB, and the view only reads them.
    virtual void setWaveformData(std::shared_ptr<const Channels> channels) = 0;
};

} // namespace tk::qel::core
