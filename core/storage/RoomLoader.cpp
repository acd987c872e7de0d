#include "core/storage/RoomLoader.h"

#include <set>
#include <utility>

#include "core/factory/IModelFactory.h"
#include "core/import/IAudioTrimmer.h"
#include "core/model/Gesture.h"
#include "core/model/Room.h"
#include "core/platform/IAppDataDirectory.h"
#include "core/platform/IAudioDecoder.h"
#include "core/storage/GestureDryFileName.h"
#include "core/storage/IFileNameGenerator.h"
#include "core/storage/Uuid.h"

namespace tk::qel::core {

RoomLoader::RoomLoader(std::unique_ptr<IAppDataDirectory> directory,
                       std::unique_ptr<IAudioDecoder> decoder, Room& room,
                       const IValue<bool>& roomInUse, const IModelFactory& factory,
                       std::unique_ptr<IAudioTrimmer> trimmer)
    : directory_(std::move(directory))
    , fileNames_(factory.createFileNameGenerator())
    , decoder_(std::move(decoder))
    , trimmer_(std::move(trimmer))
    , room_(room)
    , roomInUse_(roomInUse) {}

RoomLoader::~RoomLoader() = default;

void RoomLoader::load(const std::string& uuid) {
    if (!isCanonicalUuid(uuid))
        return;
    const auto text = directory_->readFile(uuid, "room.json");
    if (!text || !room_.fromJson(*text))
        return;
    // What the room was opened from: a later save tells a change made
    // outside QEL from this.
    directory_->recordFileContent(uuid, "room.json", *text);
    room_.getUuidValue().set(uuid);
    if (!roomInUse_.get())
        directory_->removeStaleTemporaryFiles(uuid);
    loadDryClips(uuid);
    if (!roomInUse_.get())
        deleteOrphanRenders(uuid);
}

void RoomLoader::loadDryClips(const std::string& uuid) {
    // By index: a listener of a clip may not change the list, but the loop
    // must not rely on that.
    for (std::size_t i = 0; i < room_.getNumGesture(); ++i) {
        Gesture& gesture = room_.getGesture(i);
        if (gesture.getSoundfileValue().get().empty())
            continue;
        if (auto clip = loadDryClip(uuid, gesture))
            gesture.setAudioCache(makeSharedAudioClip(std::move(clip)));
    }
}

std::optional<AudioClip> RoomLoader::loadDryClip(const std::string& uuid, const Gesture& gesture) {
    const std::string dryPath =
        directory_->getDryFilePath(uuid, gestureDryFileName(*fileNames_, gesture));
    if (auto clip = decoder_->decode(dryPath))
        return clip;
    if (trimmer_ == nullptr || roomInUse_.get() || dryPath.empty())
        return std::nullopt;
    const Segment& segment = gesture.getSegment();
    const std::string samplePath =
        directory_->getSampleFilePath(uuid, gesture.getSoundfileValue().get());
    if (samplePath.empty() ||
        !trimmer_->trim(samplePath, dryPath, segment.getTrimStartValue().get(),
                        segment.getTrimEndValue().get(), segment.getFadeInValue().get(),
                        segment.getFadeOutValue().get()))
        return std::nullopt;
    return decoder_->decode(dryPath);
}

void RoomLoader::deleteOrphanRenders(const std::string& uuid) {
    std::set<std::string> wanted;
    for (const auto& gesture : room_.getGestures()) {
        if (!gesture->getSoundfileValue().get().empty())
            wanted.insert(fileNames_->makeBinauralizedFileName(*gesture, room_));
    }
    for (const std::string& file : directory_->listBinauralizedFiles(uuid)) {
        if (wanted.count(file) == 0)
            directory_->deleteBinauralizedFile(uuid, file);
    }
}

} // namespace tk::qel::core
