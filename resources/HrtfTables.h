#pragma once

#include <cstdint>

// The embedded head-related response tables (resources/HrtfTables.S), made at
// build time from the SADIE II KU100 set (University of York, Apache-2.0).
// D = 8802 directions, T = 256 taps at 48 kHz; little-endian float32:
//   measured:      azimuth[D], elevation[D], left[D][T], right[D][T]
//   minimum-phase: azimuth[D], elevation[D], delay[D], left[D][T], right[D][T]
// Azimuth in degrees counter-clockwise seen from above (90 = the listener's
// left), elevation in degrees; delay in samples, positive when the right ear
// hears later. Each *_size word holds its block's size in bytes and follows
// the block directly.
extern "C" {
extern const float g_sadie_48k_data[];
extern const std::uint32_t g_sadie_48k_size;
extern const float g_sadie_48k_minphase_data[];
extern const std::uint32_t g_sadie_48k_minphase_size;
}
