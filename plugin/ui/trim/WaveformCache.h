#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/import/SourceSampleCache.h"

namespace tk::qel {

// The decoded samples of the one sound file the trim overlay works on, so
// that zooming and scrolling never decode again, and its widgets draw a part
// of them from where they are, never copied. Holds
// one file at a time: asking for another path replaces it. Built on the
// editor's shared sample cache, it never decodes itself: a file still being
// read gives an empty list until the shared cache tells its listeners; built
// alone, it decodes on the caller's thread. [message thread]
class WaveformCache {
public:
    using Channels = std::vector<std::vector<float>>;

    // A part of a file: the whole file's channels, shared, and the samples
    // [begin, end) of every channel.
    struct Part {
        std::shared_ptr<const Channels> channels;
        std::int64_t begin = 0;
        std::int64_t end = 0;
    };

    // Decodes by itself, synchronously.
    WaveformCache() = default;
    // Reads through the shared cache, which must outlive this one.
    explicit WaveformCache(core::SourceSampleCache& shared)
        : shared_(&shared) {}

    // The samples of every channel between the ratios a and b (either order,
    // clamped to 0..1; NaN counts as 0) of the file's length: at least one
    // sample per channel whenever the file has any. Indices are taken in
    // 64 bits from doubles and clamped to the file, so no ratio reads past
    // its end. An unreadable file gives an empty list and is tried again on
    // the next call.
    std::vector<std::vector<float>> read(const std::string& path, float a, float b);
    // The same samples, without a copy (a zoomed part of a ten-minute sound
    // would be hundreds of megabytes); no channels where read gives an empty
    // list.
    Part readPart(const std::string& path, float a, float b);
    // True while the shared cache is still reading the file.
    bool isLoading(const std::string& path) const;
    // The shared cache, null for one that decodes by itself.
    core::SourceSampleCache* getShared() const noexcept { return shared_; }

    // How often a file was decoded (each attempt counts), by the shared
    // cache where there is one.
    std::int64_t getDecodeCount() const noexcept {
        return shared_ != nullptr ? shared_->getDecodeCount() : decodeCount_;
    }

private:
    // The whole file's channels, decoded here or found in the shared cache.
    std::shared_ptr<const Channels> channelsOf(const std::string& path);
    bool load(const std::string& path);

    core::SourceSampleCache* shared_ = nullptr;
    std::string path_;
    std::shared_ptr<const Channels> channels_;
    std::int64_t decodeCount_ = 0;
};

} // namespace tk::qel
