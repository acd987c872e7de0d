#pragma once

#include <optional>
#include <vector>

#include "core/curves/SphericalPosition.h"
#include "core/model/gesture/RenderOptionsData.h"
#include "core/model/sound/AudioClip.h"

namespace tk::qel::core {

class IRenderObserver;

// The offline binaural renderer. Called on the render worker.
class IBinauralRenderer {
public:
    virtual ~IBinauralRenderer() = default;
    // Renders the source along the track, 256 frames per position, in a room
    // of the given size (metres) and wall absorption (0..1), calling the
    // observer after every block. The result is a two-channel clip; no value
    // when the source is empty, the track is empty, or the observer cancelled.
    virtual std::optional<AudioClip> render(const AudioClip& source,
                                            const std::vector<SphericalPosition>& positions,
                                            float roomWidth, float roomHeight, float roomDepth,
                                            float absorption, const RenderOptionsData& options,
                                            IRenderObserver& observer) = 0;
};

} // namespace tk::qel::core
