#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

namespace tk::qel::core {

// An immutable clip of 32-bit float samples: one or two channels of equal
// length at a sample rate that is not 0. Every sound that crosses the system
// (decoded files, trimmed dry sounds, renders, what the engine plays) is one.
//
// Sharing: a clip that outlives one function is held as
// std::shared_ptr<const AudioClip> (see makeSharedAudioClip). Because a clip
// never changes after construction, any number of threads may read it at once;
// reference counts change only on the message thread and the render worker,
// never on the audio thread, which reads through plain pointers.
class AudioClip {
public:
    // Throws InvalidAudioClipException, testing in this order: a rate of
    // exactly 0.0; a channel count other than 1 or 2; a channel whose length
    // differs from channel 0's. Channels of length 0 give a valid empty clip;
    // any other rate, negative ones included, is accepted.
    AudioClip(std::vector<std::vector<float>> channels, double sampleRate);

    std::size_t getNumChannels() const noexcept { return channels_.size(); }

    // Throws OutOfRangeException for an index at or past the channel count.
    const std::vector<float>& getChannel(std::size_t index) const;
    // Every channel, for views that share the clip's samples without a copy.
    const std::vector<std::vector<float>>& getChannels() const noexcept { return channels_; }

    double getSampleRate() const noexcept { return sampleRate_; }
    std::size_t getNumSamples() const noexcept { return channels_.front().size(); }
    // Seconds: samples over rate (negative for a negative rate).
    double getDuration() const noexcept;
    bool isEmpty() const noexcept { return channels_.front().empty(); }

private:
    std::vector<std::vector<float>> channels_;
    double sampleRate_;
};

// Moves the clip into a shared clip; an empty optional gives null. Every
// producer that hands a decoded, trimmed or rendered clip to the model goes
// through this. When its last owner lets go, the clip is freed on the
// process's freeing thread (core/platform/BackgroundFreeing.h), not on the
// thread that let go: a close frees a whole room's sounds.
std::shared_ptr<const AudioClip> makeSharedAudioClip(std::optional<AudioClip> clip);

// A mono clip at the clip's rate holding one channel scaled by
// 1 / channel count (float arithmetic), so that the renders of the passes of a
// stereo sound add up to the level of its mono sum. Throws
// OutOfRangeException for a channel at or past the channel count.
//
// Both this and sumRenderPasses go over a whole sound (115 MB a channel for
// ten minutes): they ask isWorkStopRequested() before every block and give no
// value once it is set.
std::optional<AudioClip> makeRenderPassClip(const AudioClip& clip, std::size_t channel);

// The sample-wise sum of two clips: as many channels and samples as the larger
// input, zeros where an input has no channel or has ended; the rate is
// first's.
std::optional<AudioClip> sumRenderPasses(const AudioClip& first, const AudioClip& second);

} // namespace tk::qel::core
