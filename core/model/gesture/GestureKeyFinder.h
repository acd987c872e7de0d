/*
 * Declares the key queries, which take the keys as plain numbers in list order and so need no
 * gesture.
 */
#pragma once

#include "core/model/gesture/IGestureKeyFinder.h"

namespace tk::qel::core {

// Stateless.
class GestureKeyFinder : public IGestureKeyFinder {
public:
    std::optional<int> closestUnusedKey(const std::vector<int>& keys) const override;
    // An index beyond the list leaves nothing out.
    std::vector<int> unavailableKeys(const std::vector<int>& keys,
                                     std::size_t index) const override;
    // The first position wins when several gestures share the key.
    std::optional<std::size_t> indexForKey(const std::vector<int>& keys, int key) const override;
    bool isKeyAssignable(const std::vector<int>& keys, std::size_t index, int key) const override;
    std::size_t usedKeyCount(const std::vector<int>& keys) const override;
    bool isAnyKeyUnused(const std::vector<int>& keys) const override;
};

} // namespace tk::qel::core
