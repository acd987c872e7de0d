/*
 * Picks gesture colours out of one fixed table, either by key or by how often each entry is
 * already taken.
 */
#include "core/model/gesture/GestureColors.h"

#include "core/model/gesture/Gesture.h"

#include <algorithm>

namespace tk::qel::core {

const std::array<std::string, 11>& defaultGestureColors() {
    // Built on the first call, so it does not depend on the order in which source files initialise
    // their statics.
    static const std::array<std::string, 11> palette{
        "ff4fc3f7", "ffff7043", "ff81c784", "ffba68c8", "ffffd54f", "ffe57373",
        "ff4db6ac", "fff06292", "ff9575cd", "ffdce775", "ffa1887f",
    };
    return palette;
}

std::string gestureDisplayColor(const std::string& color, int key) {
    if (color != Gesture::kUnassignedColor)
        return color;
    const auto& palette = defaultGestureColors();
    const int size = static_cast<int>(palette.size());
    // C++ keeps the sign in %, so key -1 gives -1; adding 11 and reducing again gives 10. Key 60
    // gives 5.
    const int entry = ((key % size) + size) % size;
    return palette[static_cast<std::size_t>(entry)];
}

std::string contrastiveGestureColor(const std::vector<std::string>& colors) {
    const auto& palette = defaultGestureColors();
    std::array<std::size_t, 11> counts{};
    for (const auto& color : colors) {
        const auto found = std::find(palette.begin(), palette.end(), color);
        if (found != palette.end())
            ++counts[static_cast<std::size_t>(found - palette.begin())];
    }
    // min_element returns the first of equal minima: counts starting 1, 0, 0 pick entry 1.
    const auto fewest = std::min_element(counts.begin(), counts.end());
    return palette[static_cast<std::size_t>(fewest - counts.begin())];
}

} // namespace tk::qel::core
