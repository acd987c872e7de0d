/*
 * Keeps timed commands in a circular buffer: drain() appends behind the newest, and both pops take
 * from head_ through popHead(). Stored frames and elapsed_ share one origin, which rebase() moves.
 * A chunk rendered without advance() would make later commands fall due late.
 */
#include "audio/AudioCommandScheduler.h"

namespace tk::qel::audio {
namespace {
constexpr std::uint64_t kSlotMask = AudioCommandScheduler::kCapacity - 1;
// Masking equals modulo only for a power of two.
static_assert((AudioCommandScheduler::kCapacity & kSlotMask) == 0);

// Unsigned subtraction would wrap: 100 less 256 must give 0, not a huge frame.
std::uint64_t lessOrZero(std::uint64_t frame, std::uint64_t amount) noexcept {
    return frame < amount ? 0 : frame - amount;
}
} // namespace

AudioCommandScheduler::AudioCommandScheduler(CommandRings& rings) noexcept
    : rings_(rings) {}

std::size_t AudioCommandScheduler::drain(std::uint64_t backlog) noexcept {
    rebase();
    // A separate statement, since the operands of + may run in either order.
    const std::size_t fromMessageThread = takeFrom(rings_.messageThread, backlog, true);
    return fromMessageThread + takeFrom(rings_.audioThread, backlog, false);
}

std::size_t AudioCommandScheduler::takeFrom(AudioCommandQueue& ring, std::uint64_t backlog,
                                            bool fromMessageRing) noexcept {
    std::size_t taken = 0;
    AudioCommand command;
    // The count is tested first: tryPop would remove a command that has no slot.
    while (count_ < kCapacity && ring.tryPop(command)) {
        command.frame = lessOrZero(command.frame, backlog);
        const std::uint64_t slot = (head_ + count_) & kSlotMask;
        pending_[slot] = command;
        fromMessageRing_[slot] = fromMessageRing;
        ++count_;
        ++taken;
    }
    return taken;
}

bool AudioCommandScheduler::popDue(std::uint64_t chunkLength, AudioCommand& out) noexcept {
    // With elapsed_ 256 and a chunk of 128, frame 383 leaves as 127 and 384 waits.
    if (count_ == 0 || pending_[head_ & kSlotMask].frame >= elapsed_ + chunkLength)
        return false;
    popHead(elapsed_, out);
    return true;
}

bool AudioCommandScheduler::popNext(AudioCommand& out) noexcept {
    if (count_ == 0)
        return false;
    // The largest base turns every frame into 0.
    popHead(~std::uint64_t{0}, out);
    return true;
}

void AudioCommandScheduler::popHead(std::uint64_t base, AudioCommand& out) noexcept {
    const std::uint64_t slot = head_ & kSlotMask;
    out = pending_[slot];
    out.frame = lessOrZero(out.frame, base);
    if (fromMessageRing_[slot])
        ++messageCommandsOut_;
    ++head_;
    --count_;
}

void AudioCommandScheduler::advance(std::uint64_t frames) noexcept {
    elapsed_ += frames;
}

void AudioCommandScheduler::rebase() noexcept {
    for (std::uint64_t i = 0; i < count_; ++i) {
        AudioCommand& command = pending_[(head_ + i) & kSlotMask];
        command.frame = lessOrZero(command.frame, elapsed_);
    }
    // Cleared after the loop, which still subtracts it.
    elapsed_ = 0;
}

} // namespace tk::qel::audio
