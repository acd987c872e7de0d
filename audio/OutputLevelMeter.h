#pragma once

#include <array>
#include <atomic>
#include <cstddef>

#include "core/engine/IOutputLevel.h"

namespace tk::qel::audio {

// The peak level of each of the engine's two output channels over the last
// host block. The audio thread writes (process), the message thread reads
// (getPeakLevel); each peak is one lock-free atomic, relaxed: a reader sees
// some recent block's value per channel.
class OutputLevelMeter final : public core::IOutputLevel {
public:
    static constexpr std::size_t kChannels = 2;

    // [audio thread] Peak j = largest absolute sample of host channel j over
    // the block; 0 for a channel the block does not have and for an empty
    // block.
    void process(const float* const* channels, std::size_t channelCount,
                 std::size_t frameCount) noexcept;
    // [any thread] 0 for a channel past the meter's size.
    float getPeakLevel(std::size_t channel) const override;

private:
    std::array<std::atomic<float>, kChannels> peaks_{};
};

} // namespace tk::qel::audio
