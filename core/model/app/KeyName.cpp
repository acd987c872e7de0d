/*
 * Splits a key into note and octave: for 61, 61 % 12 = 1 is "C#" and 61 / 12 - 1 = 4, giving
 * "C#4".
 */
#include "core/model/app/KeyName.h"

#include <algorithm>
#include <array>

#include "core/engine/EngineConstants.h"

namespace tk::qel::core {

std::string makeKeyName(int key) {
    static constexpr std::array<const char*, 12> kNoteNames{
        "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B",
    };
    // A negative key would give a negative remainder and index outside the table.
    const int clamped = std::clamp(key, kLowestKey, kHighestKey);
    return std::string(kNoteNames[static_cast<std::size_t>(clamped % 12)]) +
           std::to_string(clamped / 12 - 1);
}

} // namespace tk::qel::core
