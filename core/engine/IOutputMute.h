#pragma once

namespace tk::qel::core {

// Silences the engine's output while set; the engine keeps running.
// [message thread]
class IOutputMute {
public:
    virtual ~IOutputMute() = default;
    virtual void setMuted(bool muted) = 0;
};

} // namespace tk::qel::core
