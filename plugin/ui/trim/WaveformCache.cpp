#include "plugin/ui/trim/WaveformCache.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <utility>
#include <vector>

#include "plugin/platform/soundfiles/SoundFileReading.h"

namespace tk::qel {
namespace {

float unitRatio(float ratio) {
    if (!(ratio > 0.0f)) // NaN included
        return 0.0f;
    return std::min(ratio, 1.0f);
}

// floor(ratio × n) in double, within 0..n. A float ratio stands for any value
// within half its spacing (0.9f for 0.9), so half that spacing is added before
// rounding down: 0.9f of 1000 samples is sample 900, not 899.
std::int64_t indexAt(float ratio, std::int64_t n) {
    const double spacing = static_cast<double>(std::nextafter(ratio, 2.0f) - ratio);
    const double exact = (static_cast<double>(ratio) + 0.5 * spacing) * static_cast<double>(n);
    return std::clamp<std::int64_t>(static_cast<std::int64_t>(std::floor(exact)), 0, n);
}

// The samples between the ratios a and b of n (n > 0), at least one.
std::pair<std::int64_t, std::int64_t> waveformSampleRange(std::size_t count, float a, float b) {
    const auto n = static_cast<std::int64_t>(count);
    const float low = std::min(unitRatio(a), unitRatio(b));
    const float high = std::max(unitRatio(a), unitRatio(b));
    // A range at the very end still shows the last sample.
    const std::int64_t begin = std::min(indexAt(low, n), n - 1);
    const std::int64_t i1 = indexAt(high, n);
    return {begin, begin < i1 ? i1 : std::min(n, begin + 1)};
}

WaveformCache::Channels waveformSlice(const WaveformCache::Channels& channels, std::int64_t begin,
                                      std::int64_t end) {
    WaveformCache::Channels part;
    part.reserve(channels.size());
    for (const auto& channel : channels)
        part.emplace_back(channel.begin() + begin, channel.begin() + end);
    return part;
}

} // namespace

WaveformCache::Part WaveformCache::readPart(const std::string& path, float a, float b) {
    std::shared_ptr<const Channels> channels = channelsOf(path);
    if (!channels)
        return {};
    const auto [begin, end] = waveformSampleRange(channels->front().size(), a, b);
    return {std::move(channels), begin, end};
}

std::vector<std::vector<float>> WaveformCache::read(const std::string& path, float a, float b) {
    const Part part = readPart(path, a, b);
    if (!part.channels)
        return {};
    try {
        return waveformSlice(*part.channels, part.begin, part.end);
    } catch (const std::bad_alloc&) {
        return {};
    }
}

bool WaveformCache::isLoading(const std::string& path) const {
    return shared_ != nullptr && shared_->status(path) == core::SourceSampleCache::Status::loading;
}

std::shared_ptr<const WaveformCache::Channels> WaveformCache::channelsOf(const std::string& path) {
    if (shared_ != nullptr) {
        std::shared_ptr<const core::AudioClip> clip = shared_->request(path);
        if (!clip || clip->isEmpty())
            return nullptr;
        // The channels live as long as the clip that holds them.
        return {clip, &clip->getChannels()};
    }
    if ((path != path_ || !channels_) && !load(path))
        return nullptr;
    return channels_;
}

bool WaveformCache::load(const std::string& path) {
    path_.clear();
    channels_.reset();
    ++decodeCount_;
    auto decoded = readSoundFileChannels(path);
    if (!decoded || decoded->channels.empty() || decoded->channels.front().empty())
        return false;
    try {
        channels_ = std::make_shared<const Channels>(std::move(decoded->channels));
    } catch (const std::bad_alloc&) {
        return false;
    }
    path_ = path;
    return true;
}

} // namespace tk::qel
