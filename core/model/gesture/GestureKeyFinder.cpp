/*
 * Answers which keys a list of gestures occupies and which are still free. Each call works only on
 * the list passed in, where a position is a gesture's index. Counting and the search for a free
 * key go through a bit set, which folds duplicates and drops keys out of range; the other queries
 * scan the list itself.
 */
#include "core/model/gesture/GestureKeyFinder.h"

#include <algorithm>
#include <bitset>

#include "core/engine/EngineConstants.h"

namespace tk::qel::core {

namespace {

bool isValidKey(int key) {
    return key >= 0 && key < kKeyCount;
}

// The range check has to precede set(), which throws for a position beyond the bit set; a negative
// key would become a huge position.
std::bitset<kKeyCount> usedKeys(const std::vector<int>& keys) {
    std::bitset<kKeyCount> used;
    for (int key : keys)
        if (isValidKey(key))
            used.set(static_cast<std::size_t>(key));
    return used;
}

} // namespace

std::optional<int> GestureKeyFinder::closestUnusedKey(const std::vector<int>& keys) const {
    const auto used = usedKeys(keys);
    // Testing the range first lets the search below step past either end of the keyboard.
    const auto isFree = [&](int key) {
        return isValidKey(key) && !used.test(static_cast<std::size_t>(key));
    };
    if (isFree(kCentreKey))
        return kCentreKey;
    // At equal distance the lower key wins: with the centre taken, centre - 1 is tried before
    // centre + 1.
    for (int distance = 1; distance < kKeyCount; ++distance) {
        if (isFree(kCentreKey - distance))
            return kCentreKey - distance;
        if (isFree(kCentreKey + distance))
            return kCentreKey + distance;
    }
    return std::nullopt;
}

std::vector<int> GestureKeyFinder::unavailableKeys(const std::vector<int>& keys,
                                                   std::size_t index) const {
    std::vector<int> result;
    result.reserve(keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (i != index)
            result.push_back(keys[i]);
    return result;
}

std::optional<std::size_t> GestureKeyFinder::indexForKey(const std::vector<int>& keys,
                                                         int key) const {
    const auto found = std::find(keys.begin(), keys.end(), key);
    if (found == keys.end())
        return std::nullopt;
    return static_cast<std::size_t>(found - keys.begin());
}

bool GestureKeyFinder::isKeyAssignable(const std::vector<int>& keys, std::size_t index,
                                       int key) const {
    if (!isValidKey(key))
        return false;
    // The gesture's own entry is passed over, so it may keep its current key.
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (i != index && keys[i] == key)
            return false;
    return true;
}

// Counts distinct valid keys, not gestures: 60, 60 and -1 count as 1.
std::size_t GestureKeyFinder::usedKeyCount(const std::vector<int>& keys) const {
    return usedKeys(keys).count();
}

bool GestureKeyFinder::isAnyKeyUnused(const std::vector<int>& keys) const {
    return usedKeyCount(keys) < static_cast<std::size_t>(kKeyCount);
}

} // namespace tk::qel::core
