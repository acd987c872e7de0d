#pragma once

#include <vector>

namespace tk::qel::core {

// Horizontal guides in the motion editor. [message thread]
class IMotionReferenceLines {
public:
    virtual ~IMotionReferenceLines() = default;
    // One guide per path ratio (where each trajectory node lies on the path).
    virtual void setReferenceLines(const std::vector<float>& pathRatios) = 0;
};

} // namespace tk::qel::core
