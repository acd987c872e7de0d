#pragma once

#include <cstddef>

namespace tk::qel::core {

// Places a frame of the current host block on the engine's timeline.
class IHostFrameConverter {
public:
    virtual ~IHostFrameConverter() = default;
    // [audio thread] Before the engine processes the block: the engine frame,
    // counted from the engine frame of the block's first host frame, at which
    // a note `hostOffset` frames into the block starts so that it is heard
    // exactly the reported latency after its own host frame.
    virtual std::size_t toScheduledEngineFrame(std::size_t hostOffset) const = 0;
};

} // namespace tk::qel::core
