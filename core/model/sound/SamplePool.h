/*
 * Holds the room's sounds by value in one vector, which the lookups search through a private find.
 */
#pragma once

#include "core/model/sound/ISamplePool.h"

namespace tk::qel::core {

// [message thread]
class SamplePool : public ISamplePool {
public:
    const std::vector<Sample>& getSamples() const override;
    const Sample* findSample(const std::string& fileName) const override;
    int findSampleChannelCount(const std::string& fileName) const override;
    bool isStereoSample(const std::string& fileName) const override;
    void addSample(const Sample& sample) override;
    void removeSample(const std::string& fileName) override;
    void setSamples(const std::vector<Sample>& samples) override;

private:
    std::vector<Sample>::const_iterator find(const std::string& fileName) const;

    // Adding, removing or replacing records can invalidate pointers from findSample, which point
    // into this vector; look up again after a change.
    std::vector<Sample> samples_;
};

} // namespace tk::qel::core
