#pragma once

#include <string>
#include <vector>

namespace tk::qel::tools {

// Writes equal-length channels as a 16-bit PCM WAV file (samples clipped to
// ±1, rounded to the nearest step). Returns false when the file cannot be
// written.
bool writeWav16(const std::string& path, int sampleRate,
                const std::vector<std::vector<float>>& channels);

} // namespace tk::qel::tools
