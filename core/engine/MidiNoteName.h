#pragma once

#include <string>

namespace tk::qel::core {

// The pitch name of a MIDI note with its octave, sharps only: 60 gives "C4",
// 61 "C#4", 0 "C-1", 69 "A4", 127 "G9". Defined for 0..127; a number outside
// is clamped into that range first.
std::string midiNoteName(int note);

} // namespace tk::qel::core
