#pragma once

#include <vector>

namespace tk::qel::core {

// The sound's level drawn along the path in the top view. [message thread]
class ITrajectoryWaveform {
public:
    virtual ~ITrajectoryWaveform() = default;
    // Levels re-binned to equally spaced positions along the path; an empty
    // list draws nothing.
    virtual void setWaveformData(const std::vector<float>& levels) = 0;
};

} // namespace tk::qel::core
