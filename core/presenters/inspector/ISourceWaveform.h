#pragma once

#include <vector>

namespace tk::qel::core {

// The imported sound in the inspector. Message thread.
class ISourceWaveform {
public:
    virtual ~ISourceWaveform() = default;
    // One array of samples per channel; an empty list shows nothing.
    virtual void setWaveformData(const std::vector<std::vector<float>>& channels) = 0;
};

} // namespace tk::qel::core
