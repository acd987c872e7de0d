#pragma once

#include <cstdint>

namespace tk::qel::core {

// How far the engine has come through the commands the message thread pushes
// into its ring: what the clip retirement needs to free a clip only once the
// engine has applied the load that replaced it. [message thread]
class ICommandProgress {
public:
    virtual ~ICommandProgress() = default;
    // Commands the message thread has pushed into the engine's ring so far.
    virtual std::uint64_t getPushedCommandCount() const = 0;
    // How many of them, the first ones pushed, the engine has applied. A clip
    // that one of them replaced is no longer read by the audio thread once
    // this count covers it.
    virtual std::uint64_t getAppliedCommandCount() const = 0;
};

} // namespace tk::qel::core
