#pragma once

#include <vector>

#include "core/curves/MotionNode.h"

namespace tk::qel::core {

// The motion-curve editor over its own copy of the curve. [message thread]
// setMotion reports nothing. addListener ignores null and a listener already
// registered; removeListener forgets one.
class IMotionView {
public:
    class Listener {
    public:
        virtual ~Listener() = default;
        // The user finished an edit; read it with getMotion.
        virtual void motionEditEnded() = 0;
    };

    virtual ~IMotionView() = default;
    virtual std::vector<MotionNode> getMotion() const = 0;
    virtual void setMotion(const std::vector<MotionNode>& nodes) = 0;
    virtual void addListener(Listener* listener) = 0;
    virtual void removeListener(Listener* listener) = 0;
};

} // namespace tk::qel::core
