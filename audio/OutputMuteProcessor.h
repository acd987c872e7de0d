#pragma once

#include <cstddef>

namespace tk::qel::audio {

// The last stage before the host: silences the engine's output while muted,
// and at any time replaces a sample that is not finite (NaN or infinity) by
// silence, so the host never receives one whatever happened upstream. Audio
// thread (or the preparing thread while no block runs).
class OutputMuteProcessor {
public:
    // [audio thread] From a Mute command: muted exactly when value > 0.5.
    void applyMute(float value) noexcept { muted_ = value > 0.5f; }
    // [audio thread] Writes zeros into the first channelCount channels while
    // muted; otherwise zeros only where a sample is not finite.
    void process(float* const* channels, std::size_t channelCount,
                 std::size_t frameCount) const noexcept;
    bool isMuted() const noexcept { return muted_; }

private:
    bool muted_ = false;
};

} // namespace tk::qel::audio
