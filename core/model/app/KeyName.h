#pragma once

#include <string>

namespace tk::qel::core {

// The note name of a MIDI key with its octave, key 60 being "C4": 69 gives
// "A4", 0 "C-1", 127 "G9". Keys outside 0..127 are clamped first.
std::string makeKeyName(int key);

} // namespace tk::qel::core
