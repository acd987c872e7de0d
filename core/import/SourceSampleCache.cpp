/*
 * Keeps one decoded clip and decides which of several overlapping requests may fill it. A request
 * resets the held state, numbers itself and posts a decoding; the posted work writes into a result
 * slot shared with its completion step, which stores the clip and notifies the listeners. The
 * state is set before posting, because a runner may finish inside the call.
 */
#include "core/import/SourceSampleCache.h"

#include <new>
#include <utility>

namespace tk::qel::core {

SourceSampleCache::SourceSampleCache(std::unique_ptr<IAudioDecoder> decoder,
                                     std::unique_ptr<IBackgroundWork> runner)
    : decoder_(std::move(decoder))
    , runner_(std::move(runner)) {}

SourceSampleCache::~SourceSampleCache() {
    runner_.reset();
}

std::shared_ptr<const AudioClip> SourceSampleCache::request(const std::string& path) {
    // An empty path leaves the held clip and any pending decoding untouched.
    if (path.empty())
        return nullptr;
    if (path == path_)
        return clip_;
    path_ = path;
    clip_.reset(); // the previous sound's memory goes before the next is read
    status_ = Status::loading;
    const std::uint64_t generation = ++generation_;
    counters_->wanted.store(generation);
    auto result = std::make_shared<std::shared_ptr<const AudioClip>>();
    IAudioDecoder* const decoder = decoder_.get();
    std::shared_ptr<Counters> counters = counters_;
    runner_->post(
        [decoder, counters, generation, path, result] {
            if (counters->wanted.load() != generation)
                return;
            counters->decodes.fetch_add(1);
            try {
                *result = makeSharedAudioClip(decoder->decode(path));
            } catch (const std::bad_alloc&) {
                result->reset();
            }
        },
        [this, generation, result] {
            // Drops a decoding that was already running when replaced. The path alone would not
            // tell: asking for A, B, then A again gives generations 1, 2 and 3, and only 3 is
            // taken.
            if (generation != generation_)
                return;
            clip_ = std::move(*result);
            // A clip without content counts as failed, like a null one.
            status_ = clip_ && !clip_->isEmpty() ? Status::ready : Status::failed;
            if (status_ == Status::failed)
                clip_.reset();
            listeners_.notify([](Listener& l) { l.sourceSampleChanged(); });
        });
    return clip_; // set already by a runner that finished at once
}

SourceSampleCache::Status SourceSampleCache::status(const std::string& path) const {
    if (path.empty() || path != path_)
        return Status::none;
    return status_;
}

} // namespace tk::qel::core
