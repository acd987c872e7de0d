#pragma once

#include <cstddef>

// The engine's fixed format, shared by the model, the engine and the plug-in.
// The DSP library keeps its own constants: it never includes the core.
namespace tk::qel::core {

// Every stored clip, every render and the mixer run at this rate (Hz); the
// host's rate is converted at the output.
inline constexpr double kEngineRate = 48000.0;

// The mixer renders in chunks of this many frames whatever the host's block.
inline constexpr std::size_t kEngineChunkFrames = 256;

// A stopping player fades out over this long (seconds).
inline constexpr float kReleaseSeconds = 0.005f;

// MIDI keys 0..kHighestKey, one gesture and one sample player per key.
inline constexpr int kKeyCount = 128;
inline constexpr int kLowestKey = 0;
inline constexpr int kHighestKey = kKeyCount - 1;
// A4: new gestures take the free key nearest to it, and the keyboard first
// shows the keys around it.
inline constexpr int kCentreKey = 69;

// The period of the message-thread clock that drives polling presenters,
// clip retirement and load retries, in milliseconds.
inline constexpr int kClockPeriodMs = 16;

} // namespace tk::qel::core
