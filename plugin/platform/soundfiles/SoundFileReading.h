#pragma once

#include <optional>
#include <string>

#include "core/model/sound/AudioClip.h"
#include "plugin/platform/soundfiles/DecodedSound.h"
#include "plugin/platform/soundfiles/SoundFileRefusal.h"

namespace tk::qel {

// The one guarded reader of sound files: every read of a sound file in the
// plug-in (decoding, trimming, converting, the waveform caches, the checks of
// a dragged or chosen file) goes through these functions and nothing else.
//
// A file is read only when, in this order:
// - its path is absolute, its extension names a format the reader knows
//   (case-blind: .wav and .bwf as WAV, .aif and .aiff as AIFF, .flac, .ogg as
//   Ogg Vorbis) and it opens as a regular file, without blocking (a named
//   pipe, device or folder is refused at once);
// - a WAV or AIFF file's format and audio chunks are found by the bounded
//   walk of scanSoundChunks, and the audio format library reads only them
//   (whatever metadata the file carries is never parsed), its frame count
//   cut to what the file really holds; a FLAC or Vorbis file is decoded
//   piece by piece without trusting the length it claims;
// - it has one or two channels, a finite positive rate of at most
//   core::kMaxSoundRate and between 1 and core::maxSoundFramesAt(rate)
//   frames (a duration at the file's own rate): a WAV or AIFF file that is
//   longer is refused from its headers, a compressed one as soon as decoding
//   passes that length; a rate above the highest is refused as such,
//   whatever the length.
// A read whose work is asked to stop (core/platform/WorkStopScope.h) gives up
// between blocks with the refusal Stopped.
// So a damaged or hostile file is refused before anything is allocated for
// what it claims, and reading costs time and memory in proportion to what
// the file really holds, never more than the longest sound allows. Each
// function sets `refusal`, when given, to None or to the cause of its
// refusal. Never throws; any thread.

// A sound file read whole: its clip at the file's own rate and the bit depth
// the file reports (0 when it reports none).
struct DecodedSoundFile {
    core::AudioClip clip;
    int bitsPerSample = 0;
};

// The file's rate, channel count and bit depth from its header, with every
// refusal above that needs no decoding; none when the file would be refused.
std::optional<SoundFileFacts> probeSoundFile(const std::string& path,
                                             SoundFileRefusal* refusal = nullptr);

// The file decoded whole, or none when it is refused.
std::optional<DecodedSoundFile> readSoundFile(const std::string& path,
                                              SoundFileRefusal* refusal = nullptr);

// The same reading, with the same refusals, giving the channels themselves
// (for readers that keep the samples, as the waveform caches do).
std::optional<DecodedSoundChannels> readSoundFileChannels(const std::string& path,
                                                          SoundFileRefusal* refusal = nullptr);

} // namespace tk::qel
