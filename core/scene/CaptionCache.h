#pragma once

#include <string>

#include "core/model/app/Color.h"
#include "core/scene/ICaptionCache.h"

namespace tk::qel::core {

// Starts with no slots.
class CaptionCache : public ICaptionCache {
public:
    // What one slot's caption image was drawn with; a new slot holds an empty
    // name, transparent black and scale 0.
    struct Entry {
        std::string name;
        Color colour;
        float scale = 0.0f;

        bool operator==(const Entry&) const = default;
    };

    std::vector<std::size_t> whichNeedRasterizing(const std::vector<VisualizedGesture>& gestures,
                                                  float scale) override;
    void clear() override;

private:
    std::vector<Entry> entries_;
};

} // namespace tk::qel::core
