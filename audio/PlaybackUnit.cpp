/*
 * Copies a window of the clip, scaled by the gain, into two buffers of its own and returns them as
 * a stereo view. It keeps no play position: the caller passes one to each render().
 */
#include "audio/PlaybackUnit.h"

#include <algorithm>

#include "audio/SampleLoops.h"
#include "core/model/sound/AudioClip.h"
#include "dsp/base/StereoView.h"

namespace tk::qel::audio {
namespace {
// Copies n samples of `source` from `start` times `gain` and zero-fills up to
// count.
void readScaled(const std::vector<float>& source, std::uint64_t start, std::size_t n,
                std::size_t count, float gain, float* target) noexcept {
    loops::scaledCopy(source.data() + start, gain, target, n);
    std::fill(target + n, target + count, 0.0f);
}
} // namespace

PlaybackUnit::PlaybackUnit(std::size_t blockSize)
    : left_(blockSize, 0.0f)
    , right_(blockSize, 0.0f) {}

std::uint64_t PlaybackUnit::getNumFrames() const noexcept {
    return clip_ != nullptr ? clip_->getNumSamples() : 0;
}

dsp::BufferView PlaybackUnit::render(std::uint64_t position, std::size_t count) {
    if (clip_ == nullptr || clip_->isEmpty())
        return {};
    // Both buffers always have the same size, so testing one is enough.
    if (left_.size() < count) {
        left_.resize(count);
        right_.resize(count);
    }
    const std::uint64_t length = clip_->getNumSamples();
    // Clamping keeps length - start from wrapping; a position past the end gives a silent block.
    // With 1000 samples, position 900 and count 256, n is 100 and 156 zeros follow.
    const std::uint64_t start = std::min(position, length);
    const auto n = static_cast<std::size_t>(std::min<std::uint64_t>(length - start, count));
    const std::size_t rightChannel = clip_->getNumChannels() > 1 ? 1 : 0;
    readScaled(clip_->getChannel(0), start, n, count, gain_, left_.data());
    readScaled(clip_->getChannel(rightChannel), start, n, count, gain_, right_.data());

    return dsp::stereoView(left_.data(), right_.data(), count);
}

void PlaybackUnit::prepare(std::size_t blockSize) {
    left_.assign(blockSize, 0.0f);
    right_.assign(blockSize, 0.0f);
}

} // namespace tk::qel::audio
