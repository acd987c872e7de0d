#include "audio/AudioCommandScheduler.h"

namespace tk::qel::audio {
namespace {
constexpr std::uint64_t kSlotMask = AudioCommandScheduler::kCapacity - 1;
static_assert((AudioCommandScheduler::kCapacity & kSlotMask) == 0);

std::uint64_t lessOrZero(std::uint64_t frame, std::uint64_t amount) noexcept {
    return frame < amount ? 0 : frame - amount;
}
} // namespace

AudioCommandScheduler::AudioCommandScheduler(CommandRings& rings) noexcept
    : rings_(rings) {}

void AudioCommandScheduler::drain(std::uint64_t backlog) noexcept {
    rebase();
    takeFrom(rings_.messageThread, backlog);
    takeFrom(rings_.audioThread, backlog);
}

void AudioCommandScheduler::takeFrom(AudioCommandQueue& ring, std::uint64_t backlog) noexcept {
    AudioCommand command;
    while (count_ < kCapacity && ring.tryPop(command)) {
        command.frame = lessOrZero(command.frame, backlog);
        pending_[(head_ + count_) & kSlotMask] = command;
        ++count_;
    }
}

bool AudioCommandScheduler::popDue(std::uint64_t chunkLength, AudioCommand& out) noexcept {
    if (count_ == 0)
        return false;
    const AudioCommand& head = pending_[head_ & kSlotMask];
    if (head.frame >= elapsed_ + chunkLength)
        return false;
    out = head;
    out.frame = lessOrZero(head.frame, elapsed_);
    ++head_;
    --count_;
    return true;
}

void AudioCommandScheduler::advance(std::uint64_t frames) noexcept {
    elapsed_ += frames;
}

void AudioCommandScheduler::rebase() noexcept {
    for (std::uint64_t i = 0; i < count_; ++i) {
        AudioCommand& command = pending_[(head_ + i) & kSlotMask];
        command.frame = lessOrZero(command.frame, elapsed_);
    }
    elapsed_ = 0;
}

} // namespace tk::qel::audio
