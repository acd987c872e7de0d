#pragma once

namespace tk::qel::core {

// The visible range of the on-screen keyboard: the lowest and the highest
// visible key, both inclusive, both within 0..127.
struct KeyWindow {
    int first = 0;
    int last = 0;

    bool operator==(const KeyWindow&) const = default;
};

} // namespace tk::qel::core
