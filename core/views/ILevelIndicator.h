#pragma once

namespace tk::qel::core {

// One output meter. [message thread]
class ILevelIndicator {
public:
    virtual ~ILevelIndicator() = default;
    // A level ratio: 0 empty, 1 full.
    virtual void setLevel(float level) = 0;
};

} // namespace tk::qel::core
