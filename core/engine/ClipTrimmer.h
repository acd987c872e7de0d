#pragma once

#include "core/engine/IClipTrimmer.h"

namespace tk::qel::core {

// Stateless; see IClipTrimmer. Sample positions are 64-bit integers, so clips
// of any length (beyond the 2^24 samples a 32-bit float counts exactly) cut
// at the right sample.
//
// Fades are linear: sample j of a fade-in of length L is scaled by j / L
// (0 up to (L - 1) / L), sample j of a fade-out by 1 - j / L (1 down to
// 1 / L); where the fades overlap the gains multiply.
class ClipTrimmer final : public IClipTrimmer {
public:
    std::optional<AudioClip> trim(const AudioClip& clip, float trimStart, float trimEnd,
                                  float fadeIn, float fadeOut) const override;
};

} // namespace tk::qel::core
