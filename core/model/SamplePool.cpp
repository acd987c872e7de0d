/*
 * Keeps samples in the order they were added and looks them up by a linear search that compares
 * uuid with the file name passed in. Adding a uuid already held does nothing, and neither does
 * removing an unknown one.
 */
#include "core/model/SamplePool.h"

#include <algorithm>

namespace tk::qel::core {

std::vector<Sample>::const_iterator SamplePool::find(const std::string& fileName) const {
    return std::find_if(samples.begin(), samples.end(),
                        [&](const Sample& sample) { return sample.uuid == fileName; });
}

const std::vector<Sample>& SamplePool::getSamples() const {
    return samples;
}

// The pointer leads into the vector, so adding, removing or replacing samples can leave it
// dangling.
const Sample* SamplePool::findSample(const std::string& fileName) const {
    const auto found = find(fileName);
    return found == samples.end() ? nullptr : &*found;
}

int SamplePool::findSampleChannelCount(const std::string& fileName) const {
    const auto* sample = findSample(fileName);
    return sample == nullptr ? 0 : sample->numChannels;
}

bool SamplePool::isStereoSample(const std::string& fileName) const {
    return findSampleChannelCount(fileName) > 1;
}

void SamplePool::addSample(const Sample& sample) {
    if (find(sample.uuid) == samples.end())
        samples.push_back(sample);
}

void SamplePool::removeSample(const std::string& fileName) {
    const auto found = find(fileName);
    if (found != samples.end())
        samples.erase(found);
}

// Takes the list as it is, without the duplicate check of addSample.
void SamplePool::setSamples(const std::vector<Sample>& replacement) {
    samples = replacement;
}

} // namespace tk::qel::core
