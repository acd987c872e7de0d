#include "core/import/TrimPreview.h"

#include <new>
#include <utility>
#include <vector>

#include "core/curves/ClipRatio.h"
#include "core/engine/IClipRetirement.h"
#include "core/engine/IConfirmedClipLoader.h"
#include "core/engine/ISamplePlayer.h"
#include "core/factory/IModelFactory.h"
#include "core/factory/IValueFactory.h"
#include "core/import/ITrimDraft.h"
#include "core/model/gesture/ISelectedGestureTracker.h"

namespace tk::qel::core {

TrimPreview::TrimPreview(SourceSampleCache& samples, std::unique_ptr<IBackgroundWork> runner,
                         ISamplePlayer& previewPlayer, IClipRetirement& retirement,
                         ISelectedGestureTracker& tracker, const ITrimDraft& draft,
                         const IModelFactory& models, const IValueFactory& values)
    : samples_(samples)
    , trimmer_(models.createClipTrimmer())
    , player_(previewPlayer)
    , confirmedLoader_(dynamic_cast<IConfirmedClipLoader*>(&previewPlayer))
    , retirement_(retirement)
    , tracker_(tracker)
    , draft_(draft)
    , duration_(values.createFloatValue(0.0f))
    , runner_(std::move(runner)) {
    samples_.addListener(this);
}

TrimPreview::~TrimPreview() {
    samples_.removeListener(this);
    player_.stop();
    if (loadIntoPlayer(nullptr)) {
        retirement_.retire(std::move(loaded_));
        return;
    }
    // The engine refused the unload, so the player may go on reading the
    // excerpt and nothing is left to retry: keep it alive for the rest of the
    // program rather than free it under the audio thread. Only a full command
    // ring at this very moment gets here.
    static std::vector<std::shared_ptr<const AudioClip>> stranded;
    stranded.push_back(std::move(loaded_));
}

void TrimPreview::load() {
    waiting_.reset();
    cutWanted_ = 0;
    const std::string path = tracker_.getSourcePath();
    if (path.empty())
        return;
    const auto [start, end] = draft_.getAbsoluteRange();
    const Cut cut{path, start, end, draft_.getFadeIn(), draft_.getFadeOut()};
    if (std::shared_ptr<const AudioClip> source = samples_.request(path)) {
        startCut(std::move(source), cut);
        return;
    }
    if (samples_.status(path) == SourceSampleCache::Status::loading)
        waiting_ = cut;
}

void TrimPreview::startCut(std::shared_ptr<const AudioClip> source, const Cut& cut) {
    const std::uint64_t generation = ++cuts_;
    cutWanted_ = generation;
    auto excerpt = std::make_shared<std::shared_ptr<const AudioClip>>();
    const IClipTrimmer* const trimmer = trimmer_.get();
    // A copy of up to the whole sound, with its fades: ten minutes take longer
    // than a frame of the window.
    runner_->post(
        [trimmer, source = std::move(source), cut, excerpt] {
            try {
                *excerpt = makeSharedAudioClip(
                    trimmer->trim(*source, cut.start, cut.end, cut.fadeIn, cut.fadeOut));
            } catch (const std::bad_alloc&) {
                excerpt->reset();
            }
        },
        [this, generation, excerpt] { finishCut(generation, std::move(*excerpt)); });
}

void TrimPreview::finishCut(std::uint64_t generation, std::shared_ptr<const AudioClip> excerpt) {
    if (generation != cutWanted_)
        return; // a newer load replaced it
    cutWanted_ = 0;
    if (!excerpt || !loadIntoPlayer(excerpt.get()))
        return;
    retirement_.retire(std::exchange(loaded_, std::move(excerpt)));
    duration_->set(static_cast<float>(loaded_->getDuration()));
}

bool TrimPreview::hasMeasuredSelection() const {
    return measured_ && measuredRange_ == draft_.getAbsoluteRange() &&
           measuredPath_ == tracker_.getSourcePath();
}

void TrimPreview::showSelectedLength() {
    // Recorded first: a source that does not decode is not tried again until
    // the selection or the source changes.
    measured_ = true;
    measuredPath_ = tracker_.getSourcePath();
    measuredRange_ = draft_.getAbsoluteRange();
    measureWaiting_ = false;
    if (measuredPath_.empty())
        return;
    if (const std::shared_ptr<const AudioClip> source = samples_.request(measuredPath_)) {
        measure(*source);
        return;
    }
    measureWaiting_ = samples_.status(measuredPath_) == SourceSampleCache::Status::loading;
}

void TrimPreview::measure(const AudioClip& source) {
    const auto [start, end] = measuredRange_;
    const auto [first, last] = trimmedRange(start, end, source.getNumSamples());
    duration_->set(static_cast<float>(static_cast<double>(last - first) / source.getSampleRate()));
}

void TrimPreview::sourceSampleChanged() {
    // The cache has ended a reading: of the source a measurement or a load
    // waits for, or of another one that replaced it (then neither comes).
    if (measureWaiting_ && samples_.status(measuredPath_) != SourceSampleCache::Status::loading) {
        measureWaiting_ = false;
        if (samples_.status(measuredPath_) == SourceSampleCache::Status::ready &&
            measuredPath_ == tracker_.getSourcePath())
            measure(*samples_.request(measuredPath_));
    }
    if (waiting_ && samples_.status(waiting_->path) != SourceSampleCache::Status::loading) {
        const Cut cut = *std::exchange(waiting_, std::nullopt);
        if (samples_.status(cut.path) == SourceSampleCache::Status::ready)
            startCut(samples_.request(cut.path), cut);
    }
}

bool TrimPreview::loadIntoPlayer(const AudioClip* clip) {
    if (confirmedLoader_ != nullptr)
        return confirmedLoader_->tryLoadSample(clip);
    player_.loadSample(clip);
    return true;
}

} // namespace tk::qel::core
