#pragma once

#include <optional>

#include "core/model/sound/AudioClip.h"

namespace tk::qel::core {

// Cuts part of a clip out and fades its ends. Keeps no state, so that a cut
// of a long clip can run off the message thread. [any thread]
class IClipTrimmer {
public:
    virtual ~IClipTrimmer() = default;
    // All four arguments are ratios 0..1 (clamped; the two trim points may
    // come in either order; the fades are fractions of the kept length).
    // Returns a clip of the same channel count and rate, or no value when
    // the selection holds no sample or when the work running on this thread
    // is asked to stop (isWorkStopRequested(), asked before every block of
    // the copy: a long cut gives up within a block's time).
    virtual std::optional<AudioClip> trim(const AudioClip& clip, float trimStart, float trimEnd,
                                          float fadeIn, float fadeOut) const = 0;
};

} // namespace tk::qel::core
