#include "plugin/ui/trim/WaveformCache.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <utility>

#include "plugin/platform/SoundFileReading.h"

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

} // namespace

std::vector<std::vector<float>> WaveformCache::read(const std::string& path, float a, float b) {
    if (path != path_ || channels_.empty()) {
        if (!load(path))
            return {};
    }
    const auto n = static_cast<std::int64_t>(channels_.front().size());
    const float low = std::min(unitRatio(a), unitRatio(b));
    const float high = std::max(unitRatio(a), unitRatio(b));
    // A range at the very end still shows the last sample.
    const std::int64_t begin = std::min(indexAt(low, n), n - 1);
    const std::int64_t i1 = indexAt(high, n);
    const std::int64_t end = begin < i1 ? i1 : std::min(n, begin + 1);
    try {
        std::vector<std::vector<float>> slice;
        slice.reserve(channels_.size());
        for (const auto& channel : channels_)
            slice.emplace_back(channel.begin() + begin, channel.begin() + end);
        return slice;
    } catch (const std::bad_alloc&) {
        return {};
    }
}

bool WaveformCache::load(const std::string& path) {
    path_.clear();
    channels_.clear();
    channels_.shrink_to_fit();
    ++decodeCount_;
    auto decoded = readSoundFileChannels(path);
    if (!decoded || decoded->channels.empty() || decoded->channels.front().empty())
        return false;
    channels_ = std::move(decoded->channels);
    path_ = path;
    return true;
}

} // namespace tk::qel
