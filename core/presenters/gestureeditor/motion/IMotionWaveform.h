#pragma once

#include <vector>

namespace tk::qel::core {

// The dry sound drawn behind the motion or the stereo-width curve along the
// time axis. [message thread]
class IMotionWaveform {
public:
    virtual ~IMotionWaveform() = default;
    // One array of samples per channel; an empty list draws nothing.
    virtual void setWaveformData(const std::vector<std::vector<float>>& channels) = 0;
};

} // namespace tk::qel::core
