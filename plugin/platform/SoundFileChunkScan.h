#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <juce_core/juce_core.h>

#include "plugin/platform/DecodedSound.h"
#include "plugin/platform/SoundFileRefusal.h"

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
// Refused: a file that is not RIFF/RF64 WAVE or FORM AIFF/AIFC, more than
// 4096 chunks before the audio chunk is found, a chunk that runs past the
// file's end before the audio is found, an audio chunk that does, no format or no
// audio chunk, two format chunks, an RF64 file without its "ds64" sizes
// (Damaged); samples other than 8, 16, 24 or 32-bit integers or 32-bit float
// (UnsupportedEncoding); no channel or more than two (ChannelCount, or
// Damaged for none); a rate that is not a finite positive number (Damaged);
// no whole frame (Empty); more frames than core::maxSoundFramesAt(rate)
// allows (TooLong, decided from the headers and the file's size before any
// sample is read). Reads at most a few hundred bytes per chunk header and
// format chunk; never throws.
SoundChunkScan scanSoundChunks(juce::InputStream& in);

} // namespace tk::qel
