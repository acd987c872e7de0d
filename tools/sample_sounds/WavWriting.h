#pragma once

#include <string>
#include <vector>

namespace tk::qel::tools {

// The bytes of a 16-bit PCM WAV file of equal-length channels (samples
// clipped to ±1, rounded to the nearest step). Empty when there is no
// channel or the rate is not positive.
std::string wav16Bytes(int sampleRate, const std::vector<std::vector<float>>& channels);

} // namespace tk::qel::tools
