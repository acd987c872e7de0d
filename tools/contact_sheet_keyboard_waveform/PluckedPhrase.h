#pragma once

#include <vector>

namespace tk::tools {

// A short stereo phrase of plucked strings (Karplus-Strong) at 48 kHz with a
// little slap-back: transients, decays and silences like a real recording,
// deterministic to the sample. One vector per channel.
std::vector<std::vector<float>> synthesisePluckedPhrase();

} // namespace tk::tools
