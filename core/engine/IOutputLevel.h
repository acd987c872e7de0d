#pragma once

#include <cstddef>

namespace tk::qel::core {

// The engine's output peak meters. [message thread]
class IOutputLevel {
public:
    virtual ~IOutputLevel() = default;
    // The largest absolute sample (linear) of an output channel in the last
    // host block; 0 for a channel that does not exist.
    virtual float getPeakLevel(std::size_t channel) const = 0;
};

} // namespace tk::qel::core
