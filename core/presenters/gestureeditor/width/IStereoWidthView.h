#pragma once

#include <vector>

#include "core/curves/WidthNode.h"

namespace tk::qel::core {

// The stereo-width editor over its own copy of the curve, normalised: each
// node's width is an angle divided by 180, so -1..1. [message thread]
// setNormalizedStereoWidth reports nothing. addListener ignores null and a
// listener already registered; removeListener forgets one.
class IStereoWidthView {
public:
    class Listener {
    public:
        virtual ~Listener() = default;
        // The user finished an edit; read it with getNormalizedStereoWidth.
        virtual void stereoWidthEditEnded() = 0;
    };

    virtual ~IStereoWidthView() = default;
    virtual std::vector<WidthNode> getNormalizedStereoWidth() const = 0;
    virtual void setNormalizedStereoWidth(const std::vector<WidthNode>& nodes) = 0;
    virtual void addListener(Listener* listener) = 0;
    virtual void removeListener(Listener* listener) = 0;
};

} // namespace tk::qel::core
