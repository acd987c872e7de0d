/*
 * Builds clips, checks them once at construction, and derives new ones for the render passes of a
 * sound. makeRenderPassClip() scales one channel into a mono clip, and sumRenderPasses() adds two
 * clips together. Both work block by block through forEachWorkBlock(), and an interrupted pass
 * gives nullopt, which makeSharedAudioClip() passes on as null. A finished clip put into shared
 * ownership carries a deleter that hands its memory to the freeing thread.
 */
#include "core/model/sound/AudioClip.h"

#include <algorithm>
#include <utility>

#include "core/model/errors/InvalidAudioClipException.h"
#include "core/model/errors/OutOfRangeException.h"
#include "core/platform/BackgroundFreeing.h"
#include "core/platform/WorkBlocks.h"

namespace tk::qel::core {
namespace {
// Adds the clip's channel c, where it has one, into target[from, size).
void addInto(std::vector<float>& target, const AudioClip& clip, std::size_t c, std::size_t from) {
    // A mono clip therefore adds nothing to a second channel: summed with a stereo clip, it is
    // heard in channel 0 only.
    if (c >= clip.getNumChannels())
        return;
    const std::vector<float>& source = clip.getChannel(c);
    // The target ends at the current block's end. If the source stopped earlier, say at 100
    // samples with a block starting at 128, end is below from and the loop does not run.
    const std::size_t end = std::min(target.size(), source.size());
    for (std::size_t i = from; i < end; ++i)
        target[i] += source[i];
}
} // namespace

AudioClip::AudioClip(std::vector<std::vector<float>> channels, double sampleRate)
    : channels_(std::move(channels))
    , sampleRate_(sampleRate) {
    // getDuration() divides by the rate, so zero is refused here.
    if (sampleRate_ == 0.0)
        throw InvalidAudioClipException("AudioClip sample rate must not be zero");
    // Has to come before the length check, which reads front() and so needs at least one channel.
    if (channels_.size() != 1 && channels_.size() != 2)
        throw InvalidAudioClipException("AudioClip must have exactly one or two channels");
    for (const std::vector<float>& channel : channels_) {
        if (channel.size() != channels_.front().size())
            throw InvalidAudioClipException("AudioClip channels must have equal length");
    }
}

const std::vector<float>& AudioClip::getChannel(std::size_t index) const {
    if (index >= channels_.size())
        throw OutOfRangeException("AudioClip channel index out of range");
    return channels_[index];
}

double AudioClip::getDuration() const noexcept {
    return static_cast<double>(getNumSamples()) / sampleRate_;
}

std::shared_ptr<const AudioClip> makeSharedAudioClip(std::optional<AudioClip> clip) {
    if (!clip)
        return nullptr;
    // The last owner may be the host's thread destroying an instance, or the
    // message thread: the memory goes back on the freeing thread instead.
    return std::shared_ptr<const AudioClip>(
        new AudioClip(std::move(*clip)), [](const AudioClip* done) {
            // The pointer travels as void, so the function casts it back for delete to run
            // AudioClip's destructor and release the sample vectors.
            freeInBackground(BackgroundFreeing::Owned(
                done, [](const void* p) { delete static_cast<const AudioClip*>(p); }));
        });
}

std::optional<AudioClip> makeRenderPassClip(const AudioClip& clip, std::size_t channel) {
    const std::vector<float>& source = clip.getChannel(channel);
    // 1 for mono, 0.5 for stereo: samples of 0.8 and 0.4 become 0.4 and 0.2, which add up to 0.6.
    const float scale = 1.0f / static_cast<float>(clip.getNumChannels());
    std::vector<float> samples;
    // Reserving at once and growing per block avoids reallocation, and spreads the filling of a
    // long sound over the blocks, between the checks for a stop.
    samples.reserve(source.size());
    const bool whole = forEachWorkBlock(source.size(), [&](std::size_t begin, std::size_t end) {
        samples.resize(end); // within the reserve
        std::transform(source.begin() + static_cast<std::ptrdiff_t>(begin),
                       source.begin() + static_cast<std::ptrdiff_t>(end),
                       samples.begin() + static_cast<std::ptrdiff_t>(begin),
                       [scale](float s) { return s * scale; });
    });
    // A stopped pass leaves only the leading blocks filled, so the partial samples are discarded.
    if (!whole)
        return std::nullopt;
    std::vector<std::vector<float>> channels;
    channels.push_back(std::move(samples));
    return AudioClip(std::move(channels), clip.getSampleRate());
}

std::optional<AudioClip> sumRenderPasses(const AudioClip& first, const AudioClip& second) {
    const std::size_t numChannels = std::max(first.getNumChannels(), second.getNumChannels());
    const std::size_t numSamples = std::max(first.getNumSamples(), second.getNumSamples());
    std::vector<std::vector<float>> sum(numChannels);
    for (std::vector<float>& channel : sum)
        channel.reserve(numSamples);
    const bool whole = forEachWorkBlock(numSamples, [&](std::size_t begin, std::size_t end) {
        for (std::size_t c = 0; c < numChannels; ++c) {
            std::vector<float>& target = sum[c];
            // New samples start at zero because addInto() only adds; where both inputs have ended
            // or lack the channel, silence remains.
            target.resize(end, 0.0f); // within the reserve
            addInto(target, first, c, begin);
            addInto(target, second, c, begin);
        }
    });
    if (!whole)
        return std::nullopt;
    // Samples are added index by index without resampling, so the two passes line up in time only
    // if their rates agree.
    return AudioClip(std::move(sum), first.getSampleRate());
}

} // namespace tk::qel::core
