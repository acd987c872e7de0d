#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <juce_core/juce_core.h>

#include "plugin/platform/soundfiles/DecodedSound.h"
#include "plugin/platform/soundfiles/SoundFileRefusal.h"

namespace tk::qel {

// Where the sound of a WAV (RIFF or RF64) or AIFF file lies, found from its
// format and audio chunks alone.
struct UncompressedSound {
    bool aiff = false;
    // The header of a minimal file of the same format that holds only this
    // sound: the format chunk as the audio format library should read it
    // (a WAV extensible layout is put as the plain integer or float layout,
    // so its channel mask is never read; an AIFF-C keeps its sample type but
    // not its name) and the audio chunk's header. The sound's bytes follow it.
    std::vector<char> header;
    // Where the first frame starts in the file, and how many whole frames
    // the audio chunk holds (an AIFF common chunk may claim fewer).
    std::int64_t audioStart = 0;
    std::int64_t frames = 0;
    int bytesPerFrame = 0;
    SoundFileFacts facts;
};

// The outcome of a scan: the sound, or why there is none.
struct SoundChunkScan {
    std::optional<UncompressedSound> sound;
    SoundFileRefusal refusal = SoundFileRefusal::None;
};

// A bounded walk over the chunk headers of a WAV or AIFF file that finds its
// one format chunk ("fmt ", "COMM") and its audio chunk ("data", "SSND").
// Every other chunk, metadata of any size and count included, is stepped
// over by its header alone: its body is never read, so what the file carries
// besides its sound costs nothing and cannot mislead the format library,
// which is only ever handed the header built here and the sound's bytes.
//
// A file written to a pipe, whose writer could not go back to fill in the
// sizes, is read as the tools that write so read it: an audio chunk whose
// size is such a placeholder runs to the end of the file, and an AIFF common
// chunk's frame count is then not taken either. The placeholders: 0 in a
// file whose own size is 0 or 0xFFFFFFFF; past the end, 0xFFFFFFFF, or, after
// the format chunk, the whole frames of 0x7FFFF000 bytes (WAV) or of
// 0x7F000000 bytes plus the sound chunk's 8-byte preamble (AIFF).
//
// Refused: a file that is not RIFF/RF64 WAVE or FORM AIFF/AIFC, more than
// 4096 chunks before the audio chunk is found, a chunk that runs past the
// file's end before the audio is found, an audio chunk that does (a cut
// file, unless its size is a placeholder; an RF64 "ds64" size of any
// magnitude included), no format or no audio chunk, two format chunks, an RF64 file
// without its "ds64" sizes (Damaged); samples other than 8, 16, 24 or 32-bit
// integers or 32-bit float (UnsupportedEncoding); no channel or more than two
// (ChannelCount, or Damaged for none); a rate of 0 (Damaged); a rate above
// core::kMaxSoundRate (SampleRate); no whole frame (Empty); more frames than
// core::maxSoundFramesAt(rate) allows (TooLong, decided from the headers and
// the file's size before any sample is read). Reads at most a few hundred
// bytes per chunk header and format chunk; never throws.
SoundChunkScan scanSoundChunks(juce::InputStream& in);

} // namespace tk::qel
