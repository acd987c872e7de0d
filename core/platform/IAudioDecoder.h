#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/model/sound/AudioClip.h"

namespace tk::qel::core {

// The longest sound the system takes: ten minutes. Every gesture holds its
// dry clip and its binaural render in memory as 32-bit floats at 48 kHz (ten
// stereo minutes are 230 MB each), and a render takes time in proportion to
// the sound: ten minutes keep both within what a session of many gestures can
// afford, while hour-long sounds would take gigabytes and hours.
inline constexpr double kMaxSoundSeconds = 600.0;
// How the limit is put to the user, completing "... could not be loaded: ".
inline constexpr const char* kTooLongText = "it is longer than 10 minutes";
// The readers allow one second more, so that a render, which rings out for
// up to 0.4 s past its sound, reads back; imports hold to kMaxSoundSeconds.
inline constexpr double kMaxReadSeconds = kMaxSoundSeconds + 1.0;
// The highest rate the readers take a sound at. The length limit is a
// duration at the file's own rate, so this rate bounds what reading any file
// may cost (601 s of stereo floats at 192 kHz are 923 MB), also for a small
// compressed file that decodes long; a file at a higher rate is refused for
// its rate, whatever its length.
inline constexpr double kMaxSoundRate = 192000.0;
// How a rate above it is put to the user, completing "... could not be
// loaded: ".
inline constexpr const char* kRateTooHighText = "its sample rate is higher than 192 kHz";
// The most frames any reader returns, whatever the rate: 601 s at 192 kHz.
inline constexpr std::int64_t kMaxSoundFrames =
    static_cast<std::int64_t>(kMaxReadSeconds * kMaxSoundRate);

// Whether the readers take a sound at `sampleRate`: a finite positive rate
// of at most kMaxSoundRate.
inline bool isReadableSoundRate(double sampleRate) {
    return sampleRate > 0.0 && sampleRate <= kMaxSoundRate; // NaN fails both
}

// The most frames a sound at `sampleRate` may have to be read: kMaxReadSeconds
// of it (0 for a rate the readers do not take).
inline std::int64_t maxSoundFramesAt(double sampleRate) {
    if (!isReadableSoundRate(sampleRate))
        return 0;
    return static_cast<std::int64_t>(kMaxReadSeconds * sampleRate);
}

// Reads audio files (WAV and AIFF among them). Synchronous, on the caller's
// thread.
class IAudioDecoder {
public:
    virtual ~IAudioDecoder() = default;
    // The whole file as float samples at its own rate; none unless the file
    // opens and has one or two channels, a rate the readers take and between
    // 1 and maxSoundFramesAt(its rate) frames. No value is the one answer to every
    // refusal (missing, unreadable, damaged, hostile or too long), so callers
    // can treat any such file as absent.
    virtual std::optional<AudioClip> decode(const std::string& path) = 0;
};

} // namespace tk::qel::core
