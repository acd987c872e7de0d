#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "audio/AudioCommand.h"
#include "audio/CommandRings.h"

namespace tk::qel::audio {

// Hands each command out in the engine chunk in which it falls due. Audio
// thread only; no allocation, lock or system call.
//
// Once per host block the engine drains the rings into a FIFO of pending
// commands (arrival order kept); then, for every chunk, it takes the due
// commands (popDue until false), renders, and calls advance(chunk length).
// A pending command that is not yet due holds back every command behind it,
// whatever their frames: commands leave strictly in arrival order.
//
// Frames: a pushed command's frame counts from the first frame of the host
// block being processed when it is drained. drain() subtracts the backlog
// (engine frames rendered ahead of the host), so pending frames count from the
// engine frame that was next to render at the last drain; `elapsed` counts the
// frames rendered since.
class AudioCommandScheduler {
public:
    static constexpr std::size_t kCapacity = 1024;

    explicit AudioCommandScheduler(CommandRings& rings) noexcept;

    // [audio thread] Once per host block, before any chunk: rebase(), then
    // moves commands from the message ring, then from the audio thread's own
    // ring, into the FIFO while fewer than kCapacity are pending (the rest
    // wait in their rings). Each moved command's frame becomes
    // frame - backlog, or 0 when that would be negative. Returns how many
    // commands it moved.
    std::size_t drain(std::uint64_t backlog) noexcept;

    // [audio thread] When the oldest pending command is due within the next
    // chunkLength frames (frame < elapsed + chunkLength), copies it into `out`
    // with its frame made relative to the chunk (frame - elapsed, 0 if
    // smaller), removes it and returns true; otherwise returns false.
    bool popDue(std::uint64_t chunkLength, AudioCommand& out) noexcept;

    // [audio thread] (or the thread that owns the engine while no block runs) Copies the oldest
    // pending command into `out` with frame 0 whatever its frame, removes it and returns true;
    // false when none is pending.
    bool popNext(AudioCommand& out) noexcept;

    // [audio thread] How many commands of the message ring the pops have handed out since
    // construction. They leave in the order in which the message thread pushed them, so these
    // are exactly the first ones it pushed.
    std::uint64_t getMessageCommandsHandedOut() const noexcept { return messageCommandsOut_; }

    // [audio thread] After a chunk: elapsed += frames.
    void advance(std::uint64_t frames) noexcept;

    // [audio thread] Makes pending frames relative to the next frame to
    // render: frame - elapsed (0 if smaller); elapsed becomes 0.
    void rebase() noexcept;

    std::size_t getNumPending() const noexcept { return static_cast<std::size_t>(count_); }

private:
    std::size_t takeFrom(AudioCommandQueue& ring, std::uint64_t backlog,
                         bool fromMessageRing) noexcept;
    // Hands out the oldest pending command with its frame made relative to `base`.
    void popHead(std::uint64_t base, AudioCommand& out) noexcept;

    CommandRings& rings_;
    std::array<AudioCommand, kCapacity> pending_{};
    // Per slot: whether its command came from the message ring.
    std::array<bool, kCapacity> fromMessageRing_{};
    // Counter of the oldest pending command; its slot is head_ % kCapacity.
    std::uint64_t head_ = 0;
    std::uint64_t count_ = 0;
    std::uint64_t elapsed_ = 0;
    std::uint64_t messageCommandsOut_ = 0;
};

} // namespace tk::qel::audio
