#pragma once

#include <cstdint>
#include <optional>

#include <juce_core/juce_core.h>

#include "plugin/platform/soundfiles/DecodedSound.h"
#include "plugin/platform/soundfiles/SoundFileRefusal.h"

namespace tk::qel {

// Decoders of the compressed formats (FLAC, Ogg Vorbis) straight over their
// libraries. The length a header claims is never trusted: nothing is
// allocated for it, and a file is decoded packet by packet, the channels
// growing with what really comes out, until the stream ends or more than
// `maxFrames` frames, or more than core::maxSoundFramesAt(the stream's rate),
// have come out (then the file is refused as too long at once). Time and
// memory are thus bounded by the file's real content and by that limit.
// No value for a stream that the library reports damaged (a lost sync, a bad
// header, a hole or a broken link), for a rate of 0 or above
// core::kMaxSoundRate, for a channel count other than 1 or 2, or for one that
// changes within the file; `refusal`, when given, is set to the cause. Never throws; any thread,
// one stream per call.

std::optional<SoundFileFacts> probeFlac(juce::InputStream& in, SoundFileRefusal* refusal = nullptr);
std::optional<DecodedSoundChannels> decodeFlac(juce::InputStream& in, std::int64_t maxFrames,
                                               SoundFileRefusal* refusal = nullptr);

// Vorbis stores no bit depth: the facts report 16, as the audio format
// library's reader does.
std::optional<SoundFileFacts> probeVorbis(juce::InputStream& in,
                                          SoundFileRefusal* refusal = nullptr);
std::optional<DecodedSoundChannels> decodeVorbis(juce::InputStream& in, std::int64_t maxFrames,
                                                 SoundFileRefusal* refusal = nullptr);

} // namespace tk::qel
