#include "core/model/sound/AudioClip.h"

#include <algorithm>
#include <utility>

#include "core/model/errors/InvalidAudioClipException.h"
#include "core/model/errors/OutOfRangeException.h"

namespace tk::qel::core {
namespace {
void addInto(std::vector<std::vector<float>>& sum, const AudioClip& clip) {
    for (std::size_t c = 0; c < clip.getNumChannels(); ++c) {
        const std::vector<float>& source = clip.getChannel(c);
        std::vector<float>& target = sum[c];
        for (std::size_t i = 0; i < source.size(); ++i)
            target[i] += source[i];
    }
}
} // namespace

AudioClip::AudioClip(std::vector<std::vector<float>> channels, double sampleRate)
    : channels_(std::move(channels))
    , sampleRate_(sampleRate) {
    if (sampleRate_ == 0.0)
        throw InvalidAudioClipException("AudioClip sample rate must not be zero");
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
    return std::make_shared<const AudioClip>(std::move(*clip));
}

AudioClip makeRenderPassClip(const AudioClip& clip, std::size_t channel) {
    const std::vector<float>& source = clip.getChannel(channel);
    const float scale = 1.0f / static_cast<float>(clip.getNumChannels());
    std::vector<float> samples(source.size());
    std::transform(source.begin(), source.end(), samples.begin(),
                   [scale](float s) { return s * scale; });
    std::vector<std::vector<float>> channels;
    channels.push_back(std::move(samples));
    return AudioClip(std::move(channels), clip.getSampleRate());
}

AudioClip sumRenderPasses(const AudioClip& first, const AudioClip& second) {
    const std::size_t numChannels = std::max(first.getNumChannels(), second.getNumChannels());
    const std::size_t numSamples = std::max(first.getNumSamples(), second.getNumSamples());
    std::vector<std::vector<float>> sum(numChannels, std::vector<float>(numSamples, 0.0f));
    addInto(sum, first);
    addInto(sum, second);
    return AudioClip(std::move(sum), first.getSampleRate());
}

} // namespace tk::qel::core
