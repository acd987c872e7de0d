#include "core/import/TrimPreview.h"

#include <utility>
#include <vector>

#include "core/curves/ClipRatio.h"
#include "core/engine/IClipRetirement.h"
#include "core/engine/IConfirmedClipLoader.h"
#include "core/engine/ISamplePlayer.h"
#include "core/factory/IModelFactory.h"
#include "core/factory/IValueFactory.h"
#include "core/import/ITrimDraft.h"
#include "core/model/ISelectedGestureTracker.h"

namespace tk::qel::core {

TrimPreview::TrimPreview(std::unique_ptr<IAudioDecoder> decoder, ISamplePlayer& previewPlayer,
                         IClipRetirement& retirement, ISelectedGestureTracker& tracker,
                         const ITrimDraft& draft, const IModelFactory& models,
                         const IValueFactory& values)
    : decoder_(std::move(decoder))
    , trimmer_(models.createClipTrimmer())
    , player_(previewPlayer)
    , confirmedLoader_(dynamic_cast<IConfirmedClipLoader*>(&previewPlayer))
    , retirement_(retirement)
    , tracker_(tracker)
    , draft_(draft)
    , duration_(values.createFloatValue(0.0f)) {}

TrimPreview::~TrimPreview() {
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
    const std::shared_ptr<const AudioClip> clip = source();
    if (!clip)
        return;
    const auto [start, end] = draft_.getAbsoluteRange();
    std::shared_ptr<const AudioClip> excerpt = makeSharedAudioClip(
        trimmer_->trim(*clip, start, end, draft_.getFadeIn(), draft_.getFadeOut()));
    if (!excerpt || !loadIntoPlayer(excerpt.get()))
        return;
    retirement_.retire(std::exchange(loaded_, excerpt));
    duration_->set(static_cast<float>(excerpt->getDuration()));
}

void TrimPreview::showSelectedLength() {
    const std::shared_ptr<const AudioClip> clip = source();
    if (!clip)
        return;
    const auto [start, end] = draft_.getAbsoluteRange();
    const auto [first, last] = trimmedRange(start, end, clip->getNumSamples());
    duration_->set(static_cast<float>(static_cast<double>(last - first) / clip->getSampleRate()));
}

std::shared_ptr<const AudioClip> TrimPreview::source() {
    const std::string path = tracker_.getSourcePath();
    if (path.empty())
        return nullptr;
    if (sourceClip_ && path == sourcePath_)
        return sourceClip_;
    std::shared_ptr<const AudioClip> decoded = makeSharedAudioClip(decoder_->decode(path));
    if (!decoded)
        return nullptr;
    sourcePath_ = path;
    sourceClip_ = std::move(decoded);
    return sourceClip_;
}

bool TrimPreview::loadIntoPlayer(const AudioClip* clip) {
    if (confirmedLoader_ != nullptr)
        return confirmedLoader_->tryLoadSample(clip);
    player_.loadSample(clip);
    return true;
}

} // namespace tk::qel::core
