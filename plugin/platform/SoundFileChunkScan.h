#pragma once

#include <juce_core/juce_core.h>

namespace tk::qel {

// A bounded look at the chunk structure of a WAV (RIFF or RF64) or AIFF file
// before the audio format library reads it: false when the file's chunks
// could make the library divide by zero, index out of range, allocate or loop
// far beyond what the file holds, or load values its types cannot represent.
// Checked:
// - at most 4096 chunks are walked (a longer chain is refused);
// - every chunk but the audio data ("data", "SSND") lies inside the file;
// - exactly one format chunk ("fmt ", "COMM"), and it comes before the one
//   audio chunk: the library takes the frame size from whichever format chunk
//   it met last, also one after the audio chunk, and divides by it;
// - the format chunk is long enough for what the library reads from it and
//   describes one or two channels of 8, 16, 24 or 32-bit samples (so the
//   frame size is never zero), a WAV at a non-zero rate as integer PCM,
//   IEEE float or the extensible layout; an extensible channel mask names
//   only the 18 speaker positions the library can represent;
// - an RF64 file starts with a "ds64" chunk that holds the audio size;
// - metadata that the library collects entry by entry, at a cost that grows
//   with the square of their number, stays small: an AIFF comment ("COMT")
//   or marker ("MARK") chunk, a WAV cue ("cue ") or sampler loop ("smpl")
//   chunk declares at most kMaxMetadataEntries entries, and no more than its
//   size can hold; a WAV "LIST" chunk is at most kMaxListChunkBytes long.
// Files of other formats are left to their readers. Reads at most 48 bytes
// per chunk from the stream's start; never throws.
inline constexpr int kMaxMetadataEntries = 1024;
inline constexpr juce::int64 kMaxListChunkBytes = 64 * 1024;

bool hasPlausibleChunks(juce::InputStream& in);

// The same scan of a file opened as a regular file (false when it is not one).
bool hasPlausibleChunks(const juce::File& file);

} // namespace tk::qel
