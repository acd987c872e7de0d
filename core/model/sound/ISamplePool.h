#pragma once

#include "core/model/sound/Sample.h"

#include <string>
#include <vector>

namespace tk::qel::core {

// The room's imported sounds in insertion order, keyed by the stored file
// name (Sample::uuid). Sends no notifications: readers ask again.
class ISamplePool {
public:
    virtual ~ISamplePool() = default;

    virtual const std::vector<Sample>& getSamples() const = 0;
    // The first record whose stored file name equals `fileName`, or null.
    virtual const Sample* findSample(const std::string& fileName) const = 0;
    // numChannels of that record; 0 when there is none.
    virtual int findSampleChannelCount(const std::string& fileName) const = 0;
    virtual bool isStereoSample(const std::string& fileName) const = 0;
    // Appends a copy unless a record with the same stored file name exists.
    virtual void addSample(const Sample& sample) = 0;
    // Removes the first record with that stored file name, if any.
    virtual void removeSample(const std::string& fileName) = 0;
    virtual void setSamples(const std::vector<Sample>& samples) = 0;
};

} // namespace tk::qel::core
