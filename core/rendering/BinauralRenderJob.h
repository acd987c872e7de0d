#pragma once

#include <memory>
#include <vector>

#include "core/curves/SphericalPosition.h"
#include "core/model/gesture/RenderOptionsData.h"
#include "core/model/sound/AudioClip.h"
#include "core/rendering/RenderQueueItem.h"

namespace tk::qel::core {

class Gesture;

// One render request, moved into the render queue. Everything the render needs
// is copied in at submission, so the worker touches no model object.
struct BinauralRenderJob {
    // Identity of the gesture only (the key of cancellation and of the render
    // states); never dereferenced by the queue.
    const Gesture* gesture = nullptr;
    // The gesture's dry clip at submission; kept alive while the job exists.
    std::shared_ptr<const AudioClip> source;
    // The mono track, or the left track of a stereo sound: one position per
    // 256-frame block.
    std::vector<SphericalPosition> positions;
    // The right track of a stereo sound; empty for a mono sound.
    std::vector<SphericalPosition> rightPositions;
    float roomWidth = 0.0f;  // metres
    float roomHeight = 0.0f; // metres
    float roomDepth = 0.0f;  // metres
    float absorption = 0.0f; // 0..1
    RenderOptionsData options;
    RenderQueueItem item;
};

} // namespace tk::qel::core
