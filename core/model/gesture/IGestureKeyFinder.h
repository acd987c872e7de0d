#pragma once

#include <cstddef>
#include <optional>
#include <vector>

namespace tk::qel::core {

// The rule of one gesture per MIDI key (0..127), and the search for free
// keys. In every operation `keys[i]` is the key of gesture i, as the
// collection's getGestureKeys() returns them.
class IGestureKeyFinder {
public:
    virtual ~IGestureKeyFinder() = default;

    // The free key nearest 69 (A4), trying 69, 68, 70, 67, 71, ... and, once
    // one side runs out, the other side alone; none when all 128 are used.
    virtual std::optional<int> closestUnusedKey(const std::vector<int>& keys) const = 0;
    // The keys the gesture at `index` may not take: every entry but its own.
    virtual std::vector<int> unavailableKeys(const std::vector<int>& keys,
                                             std::size_t index) const = 0;
    // The first gesture on `key`, or none.
    virtual std::optional<std::size_t> indexForKey(const std::vector<int>& keys, int key) const = 0;
    // `key` lies in 0..127 and no gesture but the one at `index` has it.
    virtual bool isKeyAssignable(const std::vector<int>& keys, std::size_t index,
                                 int key) const = 0;
    // The number of distinct entries in 0..127.
    virtual std::size_t usedKeyCount(const std::vector<int>& keys) const = 0;
    virtual bool isAnyKeyUnused(const std::vector<int>& keys) const = 0;
};

} // namespace tk::qel::core
