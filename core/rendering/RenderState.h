#pragma once

#include <cstdint>

namespace tk::qel::core {

// Where a gesture's render stands; shown as a badge in the gesture list.
enum class RenderState : std::int32_t {
    Idle = 0,               // nothing pending
    Queued = 1,             // a job for the gesture waits in the render queue
    Rendering = 2,          // the gesture's job runs on the worker
    AwaitingPlayerStop = 3, // a changed clip waits until the gesture's player stops
    // Shown, never stored: the gesture's last render failed or could not be
    // stored (GestureRenderStates::getFault), and nothing else is pending.
    Failed = 4,
};

} // namespace tk::qel::core
