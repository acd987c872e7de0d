#pragma once

#include <juce_core/juce_core.h>

namespace tk::qel {

// A bounded look at the chunk structure of a WAV or AIFF file before the
// audio format library reads it: false when the file's chunks could make the
// library allocate or loop far beyond what the file holds. Checked:
// - at most 4096 chunks are walked (a longer chain is refused);
// - every chunk but the audio data ("data", "SSND") lies inside the file;
// - an AIFF comment ("COMT") or marker ("MARK") chunk declares no more
//   entries than its size can hold (8 bytes each at the least): the library
//   reads each declared entry, past the end of the file if need be, and
//   collects them at a cost that grows with the square of their number.
// Files of other formats, and WAV files with 64-bit sizes (RF64), are left
// to the library. Reads at most 12 bytes per chunk; never throws.
bool hasPlausibleChunks(const juce::File& file);

} // namespace tk::qel
