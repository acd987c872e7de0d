#pragma once

#include <memory>
#include <vector>

namespace tk::qel::core {

// The sound's level drawn along the path in the top view. [message thread]
class ITrajectoryWaveform {
public:
    virtual ~ITrajectoryWaveform() = default;
    // Levels re-binned to equally spaced positions along the path; an empty
    // list draws nothing. Taken by value, to be moved in: there is one level
    // per sample of the sound, 115 MB for ten stereo minutes. Returns what
    // the view held before and let go of (null for nothing), so that the
    // caller frees a long list where that does not hold the window.
    virtual std::shared_ptr<const void> setWaveformData(std::vector<float> levels) = 0;
};

} // namespace tk::qel::core
