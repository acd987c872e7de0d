#pragma once

#include <vector>

namespace tk::qel::core {

class AudioClip;

// How loud a clip is around a playback position, for a level display.
// [message thread]
class IClipLevelMeter {
public:
    virtual ~IClipLevelMeter() = default;
    // One display level 0..1 per channel: the RMS of a 30 ms window centred on
    // `position` (a ratio 0..1 of the clip), raised by `gainDb`, mapped
    // linearly from -60 dB (0) to 0 dB (1). Zeros for an empty clip.
    virtual std::vector<float> displayLevels(const AudioClip& clip, float position,
                                             float gainDb) const = 0;
};

} // namespace tk::qel::core
