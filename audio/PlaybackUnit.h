#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "dsp/base/BufferView.h"

namespace tk::qel::core {
class AudioClip;
}

namespace tk::qel::audio {

// Reads a window of one clip as a stereo block, scaled by a gain. The clip is
// not owned. The player shapes the block with its equaliser in place (the
// equaliser is shared by the player's two units, so that their four channels
// are filtered together). [audio thread] except prepare(); render() allocates
// nothing for windows up to the prepared block size.
class PlaybackUnit {
public:
    explicit PlaybackUnit(std::size_t blockSize);

    // Takes the new clip (null for none) in place of the one held before.
    void applyClip(const core::AudioClip* clip) noexcept { clip_ = clip; }
    void applyGain(float gain) noexcept { gain_ = gain; }

    // The clip's length in frames, 0 without a clip.
    std::uint64_t getNumFrames() const noexcept;

    // Frames position .. position + count - 1 of the clip times the gain,
    // zeros past its end; a mono clip feeds both channels. No channels without
    // a clip or with an empty one. The view points into the unit's own
    // buffers (the caller may filter them in place) and stays valid until the
    // next call.
    dsp::BufferView render(std::uint64_t position, std::size_t count);

    // New buffers; the clip and the gain stay. Allocates.
    void prepare(std::size_t blockSize);

private:
    const core::AudioClip* clip_ = nullptr;
    float gain_ = 1.0f;
    std::vector<float> left_;
    std::vector<float> right_;
};

} // namespace tk::qel::audio
