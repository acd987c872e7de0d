#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "core/model/sound/AudioClip.h"
#include "core/platform/IAudioDecoder.h"
#include "core/platform/IBackgroundWork.h"
#include "core/values/Listeners.h"

namespace tk::qel::core {

// The decoded room sample of the selected gesture, shared by every view that
// shows or plays it (the source waveform, the trim overlay's waveform and
// navigator, the trim preview), so that a selection decodes it once and never
// on the message thread: a request for a file not held starts its decoding on
// the background runner and answers "loading" at once. Holds one file at a
// time; asking for another drops the one held (and a decoding that was asked
// for but has not begun is skipped). A file that does not decode stays failed
// until another file is asked for, so a listener that asks again on every
// notification never loops. [message thread], but for the count of decodes.
class SourceSampleCache {
public:
    enum class Status { none, loading, ready, failed };

    class Listener {
    public:
        virtual ~Listener() = default;
        // A decoding asked for ended, with its clip or with a failure; ask again.
        virtual void sourceSampleChanged() = 0;
    };

    // The decoder runs on the runner's thread only; both are owned. The
    // runner goes first at destruction, so no decoding outlives the decoder.
    SourceSampleCache(std::unique_ptr<IAudioDecoder> decoder,
                      std::unique_ptr<IBackgroundWork> runner);
    ~SourceSampleCache();
    SourceSampleCache(const SourceSampleCache&) = delete;
    SourceSampleCache& operator=(const SourceSampleCache&) = delete;

    // The file's clip once decoded; null while it loads, after it failed and
    // for an empty path. Never decodes on the caller's thread.
    std::shared_ptr<const AudioClip> request(const std::string& path);
    // What request(path) would find, without starting anything.
    Status status(const std::string& path) const;

    // Null and an already registered listener are ignored.
    void addListener(Listener* listener) { listeners_.add(listener); }
    void removeListener(Listener* listener) { listeners_.remove(listener); }

    // [any thread] How many decodings ran (each attempt counts).
    std::int64_t getDecodeCount() const noexcept { return counters_->decodes.load(); }

private:
    struct Counters {
        std::atomic<std::int64_t> decodes{0};
        // The newest request; a queued decoding of an older one is skipped.
        std::atomic<std::uint64_t> wanted{0};
    };

    std::string path_;
    Status status_ = Status::none;
    std::shared_ptr<const AudioClip> clip_;
    std::uint64_t generation_ = 0;
    Listeners<Listener> listeners_;
    std::shared_ptr<Counters> counters_ = std::make_shared<Counters>();
    std::unique_ptr<IAudioDecoder> decoder_;
    // Last: destroyed first, waiting for a running decoding.
    std::unique_ptr<IBackgroundWork> runner_;
};

} // namespace tk::qel::core
