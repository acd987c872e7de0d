#pragma once

#include <memory>
#include <vector>

namespace tk::qel::core {

// The imported sound in the inspector. [message thread]
class ISourceWaveform {
public:
    using Channels = std::vector<std::vector<float>>;

    virtual ~ISourceWaveform() = default;
    // One array of samples per channel, shared with the other holders of the
    // sound rather than copied; null or an empty list shows nothing.
    virtual void setWaveformData(std::shared_ptr<const Channels> channels) = 0;
    // The sound is still being read: says so in place of a waveform.
    virtual void showLoading() = 0;
};

} // namespace tk::qel::core
