#pragma once

#include <cstddef>

namespace tk::qel::core {

// Converts host frames at the host rate into engine frames at 48000 Hz.
class IHostFrameConverter {
public:
    virtual ~IHostFrameConverter() = default;
    // [audio thread] round(hostFrames · 48000 / host rate).
    virtual std::size_t toEngineFrames(std::size_t hostFrames) const = 0;
};

} // namespace tk::qel::core
