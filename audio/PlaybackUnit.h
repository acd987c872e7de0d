#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "audio/ThreeBandEqualizer.h"
#include "dsp/BufferView.h"

namespace tk::qel::core {
class AudioClip;
}

namespace tk::dsp {
class IFactory;
}

namespace tk::qel::audio {

// Reads a window of one clip as a stereo block, scaled by a gain and shaped by
// a three-band equaliser per channel. The clip is not owned. Audio thread,
// except prepare(); render() allocates nothing for windows up to the prepared
// block size.
class PlaybackUnit {
public:
    PlaybackUnit(float sampleRate, std::size_t blockSize, const dsp::IFactory& factory);

    // Takes the new clip (null for none) and returns the one held before.
    const core::AudioClip* applyClip(const core::AudioClip* clip) noexcept;
    void applyLowGain(float gain);
    void applyMidGain(float gain);
    void applyHighGain(float gain);
    void applyGain(float gain) noexcept { gain_ = gain; }

    // The clip's length in frames, 0 without a clip.
    std::uint64_t getNumFrames() const noexcept;
    const core::AudioClip* getClip() const noexcept { return clip_; }

    // Frames position .. position + count - 1 of the clip times the gain,
    // zeros past its end, through the equalisers; a mono clip feeds both
    // channels. No channels without a clip or with an empty one. The view
    // stays valid until the next call.
    dsp::BufferView render(std::uint64_t position, std::size_t count);

    // New equalisers (band gains kept, state cleared) and buffers; the clip and
    // the gain stay. Allocates.
    void prepare(float sampleRate, std::size_t blockSize, const dsp::IFactory& factory);

private:
    ThreeBandEqualizer leftEqualizer_;
    ThreeBandEqualizer rightEqualizer_;
    const core::AudioClip* clip_ = nullptr;
    float gain_ = 1.0f;
    std::vector<float> left_;
    std::vector<float> right_;
};

} // namespace tk::qel::audio
