#pragma once

#include <vector>

namespace tk::qel::core {

// The taken keys on the key-slot overview. [message thread]
class IKeyHighlighter {
public:
    virtual ~IKeyHighlighter() = default;
    // Replaces the set of keys drawn as taken (one tick per key).
    virtual void setHighlightedKeys(const std::vector<int>& keys) = 0;
};

} // namespace tk::qel::core
