#pragma once

#include <vector>

#include "core/rendering/RenderState.h"

namespace tk::qel::core {

// The render badges of the gesture list. [message thread]
class IGestureRenderStates {
public:
    virtual ~IGestureRenderStates() = default;
    // One state per row, in row order.
    virtual void setRenderStates(const std::vector<RenderState>& states) = 0;
};

} // namespace tk::qel::core
