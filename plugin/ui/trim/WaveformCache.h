#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tk::qel {

// The decoded samples of the one sound file the trim overlay works on, so
// that zooming and scrolling only copy a slice and never decode again. Holds
// one file at a time: asking for another path replaces it. [message thread]
class WaveformCache {
public:
    // The samples of every channel between the ratios a and b (either order,
    // clamped to 0..1; NaN counts as 0) of the file's length: at least one
    // sample per channel whenever the file has any. Indices are taken in
    // 64 bits from doubles and clamped to the file, so no ratio reads past
    // its end. An unreadable file gives an empty list and is tried again on
    // the next call.
    std::vector<std::vector<float>> read(const std::string& path, float a, float b);

    // How often a file was decoded (each attempt counts).
    std::int64_t getDecodeCount() const noexcept { return decodeCount_; }

private:
    bool load(const std::string& path);

    std::string path_;
    std::vector<std::vector<float>> channels_;
    std::int64_t decodeCount_ = 0;
};

} // namespace tk::qel
