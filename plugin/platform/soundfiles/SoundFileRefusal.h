#pragma once

#include <string>

namespace tk::qel {

// Why the guarded reader refused a sound file, as the user is told it.
enum class SoundFileRefusal {
    None,
    // Missing, not a regular file (a folder, pipe or device) or unreadable.
    NotReadable,
    // An extension the reader does not know.
    UnknownFormat,
    // The structure of the file is broken: no format or audio chunk, a
    // header that does not parse, a damaged stream.
    Damaged,
    // A valid file whose samples are stored in a way the reader does not
    // decode (compressed WAV or AIFF-C, 12-bit, 64-bit float, ...).
    UnsupportedEncoding,
    // More than two channels (or none).
    ChannelCount,
    // A rate above the highest the readers take (core::kMaxSoundRate).
    SampleRate,
    // No frames at all.
    Empty,
    // Longer than the longest sound the system takes, at the file's own
    // rate.
    TooLong,
    // Not enough memory to hold the decoded sound.
    OutOfMemory,
    // The work reading it was asked to stop (core/platform/WorkStopScope.h).
    Stopped,
};

// The cause as a phrase that completes "... could not be loaded: ", e.g.
// "it is longer than 10 minutes". Empty for None.
std::string describeRefusal(SoundFileRefusal refusal);

} // namespace tk::qel
