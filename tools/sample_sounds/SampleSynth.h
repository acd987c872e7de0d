#pragma once

#include <vector>

// The five sample sounds, synthesised from nothing but these functions and a
// fixed seed, so the same build gives the same samples. Each returns its
// channels at 48000 Hz, already at the finished level (peak -3 dBFS) with
// short fades at both ends.
namespace tk::qel::tools {

inline constexpr int kSampleRate = 48000;

using Channels = std::vector<std::vector<float>>;

// Mono, 6 s: a buzzing insect wandering in pitch and loudness.
Channels makeBee();
// Mono, 5 s: a ball dropped on a hard floor, bouncing lower and faster until
// it rests.
Channels makeBouncingBall();
// Mono, 6 s: rotor blades slapping the air over a turbine whine.
Channels makeHelicopter();
// Stereo, 8 s: two waves rolling in and breaking.
Channels makeOceanWaves();
// Stereo, 8 s: metal tubes struck by gusts, ringing out.
Channels makeWindChimes();

// Scales all channels together to a peak of -3 dBFS and applies a 5 ms
// fade-in and a 50 ms fade-out.
void finish(Channels& channels);

} // namespace tk::qel::tools
