#pragma once

namespace tk::qel::core {
class Room;
}

namespace tk::qel::audio {

// How long the output goes on sounding after the last note ends: the time a
// host keeps processing before it ends a bounce, a freeze or a render in
// place, or suspends the plug-in. The players stop within their release; the
// live reverb rings on.
//
// The reverb's response lasts 1.6 RT60, so it ends 96 dB below its start. A
// gesture's send of S dB starts the reverb S dB lower, so it falls to that
// same level RT60 · (96 + S) / 60 after its start, and a send 96 dB down or
// lower (the send knob's low end) adds nothing above it: it is off. The
// reverb starts after the room's onset and after the player's release.

// The tail for a reverb of `rt60Seconds` in a room of the given sides
// (metres) whose loudest send is `loudestSendDb`: release + onset + RT60 ·
// min(1.6, (96 + send) / 60); 0 when the send is off (or NaN) or the RT60
// is not positive (or NaN); at most kMaxHostTailSeconds.
double reverbTailSeconds(float rt60Seconds, float widthMetres, float heightMetres,
                         float depthMetres, float loudestSendDb);

// The tail of the room as it stands: its RT60 and size, and the loudest send
// among its gestures that have a sound to send. [message thread]
double hostTailSeconds(const core::Room& room);

// The longest tail reported: a host counts the tail in samples in 32 bits,
// and 1000 s stays within that at any rate up to 768 kHz (no room the reverb
// can generate rings that long).
inline constexpr double kMaxHostTailSeconds = 1000.0;

} // namespace tk::qel::audio
