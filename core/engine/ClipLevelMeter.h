#pragma once

#include "core/engine/IClipLevelMeter.h"

namespace tk::qel::core {

// Stateless; see IClipLevelMeter. Window: half = max(1, floor(rate · 0.015))
// samples on either side of floor(position · samples), cut at the clip's
// ends (720 samples each way at 48 kHz).
class ClipLevelMeter final : public IClipLevelMeter {
public:
    std::vector<float> displayLevels(const AudioClip& clip, float position,
                                     float gainDb) const override;
};

} // namespace tk::qel::core
