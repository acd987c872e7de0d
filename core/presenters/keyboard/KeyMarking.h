#pragma once

#include <string>

namespace tk::qel::core {

// One gesture's mark on the keyboard.
struct KeyMarking {
    int key = 0;       // 0..127
    std::string color; // the gesture's display colour, AARRGGBB
    bool selected = false;

    bool operator==(const KeyMarking&) const = default;
};

} // namespace tk::qel::core
