#pragma once

#include <functional>
#include <optional>

#include "core/model/sound/AudioClip.h"
#include "core/rendering/BinauralRenderJob.h"

namespace tk::qel::core {

class Gesture;

// Renders gestures' sounds into binaural clips, one job at a time, in
// submission order, and hands each result back on the message thread.
// [message thread]
class IBinauralRenderQueue {
public:
    virtual ~IBinauralRenderQueue() = default;
    // Queues the job at the back, ending any job of the same gesture first
    // (its callback is never called). onDone receives the rendered clip, or
    // an empty optional when the render gave nothing or failed.
    virtual void submit(BinauralRenderJob job,
                        std::function<void(std::optional<AudioClip>)> onDone) = 0;
    // Ends the gesture's waiting and running jobs without calling their
    // callbacks; the gesture's render state becomes Idle.
    virtual void cancel(const Gesture* gesture) = 0;
};

} // namespace tk::qel::core
