#pragma once

#include <cstddef>
#include <vector>

#include "core/scene/VisualizedGesture.h"

namespace tk::qel::core {

// Remembers what each caption slot (one per sounding gesture, by index) was
// last drawn with, so that only changed caption images are rasterised again.
class ICaptionCache {
public:
    virtual ~ICaptionCache() = default;

    // Resizes the slots to the gestures and returns, in ascending order, the
    // slots whose name, colour (as parsed from its text) or display scale
    // differ from what they remember, remembering the new ones.
    virtual std::vector<std::size_t>
    whichNeedRasterizing(const std::vector<VisualizedGesture>& gestures, float scale) = 0;
    // Forgets every slot, so that the next call reports them all (after the
    // view lost its textures).
    virtual void clear() = 0;
};

} // namespace tk::qel::core
