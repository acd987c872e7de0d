/*
 * Maps each refusal cause to a fixed phrase, taking the rate and length texts from core constants.
 */
#include "plugin/platform/soundfiles/SoundFileRefusal.h"

#include "core/platform/IAudioDecoder.h"

namespace tk::qel {

std::string describeRefusal(SoundFileRefusal refusal) {
    // There is no default case, so a compiler that checks enum switches can point out a cause
    // added without a phrase.
    switch (refusal) {
    case SoundFileRefusal::None:
        return {};
    case SoundFileRefusal::NotReadable:
        return "it is not a file that can be read";
    case SoundFileRefusal::UnknownFormat:
        return "its format is not WAV, AIFF, FLAC or Ogg Vorbis";
    case SoundFileRefusal::Damaged:
        return "it is damaged or not the sound file its name says";
    case SoundFileRefusal::UnsupportedEncoding:
        return "its samples are not 8, 16, 24 or 32-bit PCM or 32-bit float";
    // judgeFacts reports a count below one as Damaged, so this phrase speaks only of too many.
    case SoundFileRefusal::ChannelCount:
        return "it has more than two channels";
    case SoundFileRefusal::SampleRate:
        return core::kRateTooHighText;
    case SoundFileRefusal::Empty:
        return "it holds no sound";
    case SoundFileRefusal::TooLong:
        return core::kTooLongText;
    case SoundFileRefusal::OutOfMemory:
        return "there is not enough memory to read it";
    case SoundFileRefusal::Stopped:
        return "its reading was stopped";
    }
    // Reached only by a value outside the enumerators.
    return {};
}

} // namespace tk::qel
