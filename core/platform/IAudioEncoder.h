#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/model/sound/AudioClip.h"
#include "core/platform/WriteFault.h"

namespace tk::qel::core {

// Writes clips as WAV files of 32-bit float samples, away from the message
// thread: a render of minutes is hundreds of megabytes, whose write would
// hold the window and the host's calls for seconds.
class IAudioEncoder {
public:
    // How a write ended: None when the file replaced any previous one at the
    // path; otherwise why it failed (a previous file stays as it was).
    using Done = std::function<void(WriteFault)>;
    // Names one write for cancel(); never 0.
    using Ticket = std::uint64_t;

    virtual ~IAudioEncoder() = default;
    // [message thread] Queues a write of the clip (at its rate and channel
    // count) to the absolute path; writes run one at a time in the order
    // given. `done` runs later on the message thread, never inside this call,
    // unless the write was cancelled first or the encoder is destroyed.
    virtual Ticket encode(std::shared_ptr<const AudioClip> clip, const std::string& path,
                          Done done) = 0;
    // [message thread] Gives a write up: one not started never starts, a
    // running one stops at its next block and leaves no temporary file.
    // Once this returns, the write never replaces its target and its `done`
    // never runs. True when its file had replaced the target already (the
    // write had ended, its `done` not yet run); false otherwise, and for a
    // ticket that is unknown or whose `done` has run.
    virtual bool cancel(Ticket ticket) = 0;
};

} // namespace tk::qel::core
