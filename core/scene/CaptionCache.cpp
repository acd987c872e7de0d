/*
 * Compares what each gesture's caption needs with what its slot last recorded, and reports the
 * slots that differ.
 */
#include "core/scene/CaptionCache.h"

#include <utility>

namespace tk::qel::core {

std::vector<std::size_t>
CaptionCache::whichNeedRasterizing(const std::vector<VisualizedGesture>& gestures, float scale) {
    // Slots go by list index, so removing an earlier gesture makes the later ones compare with a
    // neighbour's entry.
    entries_.resize(gestures.size());
    std::vector<std::size_t> changed;
    for (std::size_t i = 0; i < gestures.size(); ++i) {
        Entry wanted{gestures[i].name, makeColorFromArgbString(gestures[i].colour), scale};
        if (entries_[i] == wanted)
            continue;
        // Recorded before the caller draws anything: the next call with the same input does not
        // report this index again.
        entries_[i] = std::move(wanted);
        changed.push_back(i);
    }
    return changed;
}

void CaptionCache::clear() {
    entries_.clear();
}

} // namespace tk::qel::core
