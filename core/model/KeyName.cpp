/*
 * Turns a key number into note and octave: 60 gives C4, from 60 % 12 = 0 and 60 / 12 - 1 = 4.
 */
#include "core/model/KeyName.h"

#include <algorithm>
#include <array>

namespace tk::qel::core {

std::string makeKeyName(int key) {
    static constexpr std::array<const char*, 12> kNoteNames{
        "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B",
    };
    // Keeps the table index valid; keys outside take the name of the nearest end, so -5 gives C-1
    // and 200 gives G9.
    const int clamped = std::clamp(key, 0, 127);
    return std::string(kNoteNames[static_cast<std::size_t>(clamped % 12)]) +
           std::to_string(clamped / 12 - 1);
}

} // namespace tk::qel::core
