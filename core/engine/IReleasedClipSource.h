#pragma once

#include <cstdint>

namespace tk::qel::core {

class AudioClip;

// What the clip retirement needs of the engine to free clips safely.
// [message thread]
class IReleasedClipSource {
public:
    virtual ~IReleasedClipSource() = default;
    // The next clip the audio thread no longer uses; false when there is none.
    virtual bool popReleased(const AudioClip*& out) = 0;
    // Host blocks processed so far.
    virtual std::uint64_t getBlockCount() const = 0;
    // True while a host block is being processed.
    virtual bool isProcessing() const = 0;
};

} // namespace tk::qel::core
