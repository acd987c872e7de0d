/*
 * Looks records up by a linear scan over a vector, comparing uuid, so the first match wins. The
 * channel and stereo queries build on findSample, while adding and removing use the same scan
 * directly.
 */
#include "core/model/sound/SamplePool.h"

#include <algorithm>

namespace tk::qel::core {

std::vector<Sample>::const_iterator SamplePool::find(const std::string& fileName) const {
    return std::find_if(samples_.begin(), samples_.end(),
                        [&](const Sample& sample) { return sample.uuid == fileName; });
}

const std::vector<Sample>& SamplePool::getSamples() const {
    return samples_;
}

const Sample* SamplePool::findSample(const std::string& fileName) const {
    const auto found = find(fileName);
    return found == samples_.end() ? nullptr : &*found;
}

int SamplePool::findSampleChannelCount(const std::string& fileName) const {
    const auto* sample = findSample(fileName);
    return sample == nullptr ? 0 : sample->numChannels;
}

bool SamplePool::isStereoSample(const std::string& fileName) const {
    // An unknown name counts 0 channels, so it reads as not stereo.
    return findSampleChannelCount(fileName) > 1;
}

void SamplePool::addSample(const Sample& sample) {
    // A known uuid keeps its old record, even when the other fields differ.
    if (find(sample.uuid) == samples_.end())
        samples_.push_back(sample);
}

void SamplePool::removeSample(const std::string& fileName) {
    const auto found = find(fileName);
    if (found != samples_.end())
        samples_.erase(found);
}

void SamplePool::setSamples(const std::vector<Sample>& replacement) {
    // The list is taken as given, with no check for repeated uuids.
    samples_ = replacement;
}

} // namespace tk::qel::core
