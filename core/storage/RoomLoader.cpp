#include "core/storage/RoomLoader.h"

#include <set>
#include <utility>

#include "core/factory/IModelFactory.h"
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
                       const IValue<bool>& roomInUse, const IModelFactory& factory)
    : directory_(std::move(directory))
    , fileNames_(factory.createFileNameGenerator())
    , decoder_(std::move(decoder))
    , room_(room)
    , roomInUse_(roomInUse) {}

RoomLoader::~RoomLoader() = default;

void RoomLoader::load(const std::string& uuid) {
    if (!isCanonicalUuid(uuid))
        return;
    const auto text = directory_->readFile(uuid, "room.json");
    if (!text || !room_.fromJson(*text))
        return;
    room_.getUuidValue().set(uuid);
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
        const std::string name = gestureDryFileName(*fileNames_, gesture);
        if (auto clip = decoder_->decode(directory_->getDryFilePath(uuid, name)))
            gesture.setAudioCache(makeSharedAudioClip(std::move(clip)));
    }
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
