#include "core/import/TrimCommitter.h"

#include <utility>

#include "core/factory/IModelFactory.h"
#include "core/import/ITrimDraft.h"
#include "core/model/AudioClip.h"
#include "core/model/Gesture.h"
#include "core/storage/GestureDryFileName.h"
#include "core/storage/IFileNameGenerator.h"

namespace tk::qel::core {

TrimCommitter::TrimCommitter(std::unique_ptr<IAppDataDirectory> appData,
                             std::unique_ptr<IAudioTrimmer> trimmer,
                             std::unique_ptr<IAudioDecoder> decoder, const IValue<bool>& roomInUse,
                             const IModelFactory& factory)
    : appData_(std::move(appData))
    , trimmer_(std::move(trimmer))
    , decoder_(std::move(decoder))
    , fileNames_(factory.createFileNameGenerator())
    , roomInUse_(roomInUse) {}

TrimCommitter::~TrimCommitter() = default;

bool TrimCommitter::commit(Gesture& gesture, const std::string& roomUuid,
                           const std::string& sourcePath, const ITrimDraft& draft) const {
    if (roomInUse_.get())
        return false;
    const auto [start, end] = draft.getAbsoluteRange();
    const float fadeIn = draft.getFadeIn();
    const float fadeOut = draft.getFadeOut();

    const std::string oldDryName = gestureDryFileName(*fileNames_, gesture);
    const std::string newDryName =
        fileNames_->makeDryFileName(gesture.getSoundfileValue().get(), gesture.getKeyValue().get(),
                                    start, end, fadeIn, fadeOut);

    const std::string dryPath = appData_->getDryFilePath(roomUuid, newDryName);
    if (dryPath.empty() || !trimmer_->trim(sourcePath, dryPath, start, end, fadeIn, fadeOut))
        return false;
    std::shared_ptr<const AudioClip> dryClip = makeSharedAudioClip(decoder_->decode(dryPath));
    if (!dryClip) {
        if (newDryName != oldDryName)
            appData_->deleteDryFile(roomUuid, newDryName);
        return false;
    }

    Segment& segment = gesture.getSegment();
    segment.getTrimStartValue().set(start);
    segment.getTrimEndValue().set(end);
    segment.getFadeInValue().set(fadeIn);
    segment.getFadeOutValue().set(fadeOut);
    gesture.setAudioCache(std::move(dryClip));
    // The previous dry file stays until a room.json that no longer names it
    // is on disk: the room saver deletes it then.
    return true;
}

} // namespace tk::qel::core
