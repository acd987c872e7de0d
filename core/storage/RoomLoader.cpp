#include "core/storage/RoomLoader.h"

#include <set>
#include <utility>

#include "core/factory/IModelFactory.h"
#include "core/import/GestureLoadStates.h"
#include "core/import/IAudioTrimmer.h"
#include "core/model/Gesture.h"
#include "core/model/Room.h"
#include "core/platform/IAppDataDirectory.h"
#include "core/platform/IAudioDecoder.h"
#include "core/platform/IBackgroundWork.h"
#include "core/storage/GestureDryFileName.h"
#include "core/storage/IFileNameGenerator.h"
#include "core/storage/Uuid.h"

namespace tk::qel::core {

RoomLoader::RoomLoader(std::unique_ptr<IAppDataDirectory> directory,
                       std::unique_ptr<IAudioDecoder> decoder, Room& room,
                       const IValue<bool>& roomInUse, const IModelFactory& factory,
                       std::unique_ptr<IAudioTrimmer> trimmer, IBackgroundWork* background,
                       GestureLoadStates* loadStates)
    : directory_(std::move(directory))
    , fileNames_(factory.createFileNameGenerator())
    , decoder_(std::move(decoder))
    , trimmer_(std::move(trimmer))
    , room_(room)
    , roomInUse_(roomInUse)
    , background_(background)
    , loadStates_(loadStates) {}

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
    const int generation = ++*generation_;
    // By index: a listener of a clip may not change the list, but the loop
    // must not rely on that.
    for (std::size_t i = 0; i < room_.getNumGesture(); ++i) {
        Gesture& gesture = room_.getGesture(i);
        if (gesture.getSoundfileValue().get().empty())
            continue;
        const DryRead read = dryReadOf(uuid, gesture);
        if (background_ == nullptr) {
            if (auto clip = readDryClip(read, *decoder_, trimmer_.get()))
                gesture.setAudioCache(makeSharedAudioClip(std::move(clip)));
            continue;
        }
        if (loadStates_ != nullptr)
            loadStates_->set(&gesture, 0.0f);
        auto result = std::make_shared<std::optional<AudioClip>>();
        const std::weak_ptr<int> loads = generation_;
        const Gesture* target = &gesture;
        const std::string soundfile = gesture.getSoundfileValue().get();
        background_->post(
            [result, read, decoder = decoder_, trimmer = trimmer_] {
                *result = readDryClip(read, *decoder, trimmer.get());
            },
            [this, result, loads, generation, target, uuid, soundfile, dryName = read.dryName] {
                // Dropped when the loader is gone, another load came, or the
                // gesture or its sound changed meanwhile.
                const auto live = loads.lock();
                if (!live)
                    return;
                if (loadStates_ != nullptr)
                    loadStates_->set(target, std::nullopt);
                if (*live != generation || !*result || room_.getUuidValue().get() != uuid)
                    return;
                for (const auto& candidate : room_.getGestures())
                    if (candidate.get() == target &&
                        candidate->getSoundfileValue().get() == soundfile &&
                        gestureDryFileName(*fileNames_, *candidate) == dryName) {
                        candidate->setAudioCache(makeSharedAudioClip(std::move(*result)));
                        return;
                    }
            });
    }
}

RoomLoader::DryRead RoomLoader::dryReadOf(const std::string& uuid, const Gesture& gesture) const {
    DryRead read;
    read.dryName = gestureDryFileName(*fileNames_, gesture);
    read.dryPath = directory_->getDryFilePath(uuid, read.dryName);
    // A dry file is made again only while this instance holds the room.
    if (trimmer_ == nullptr || roomInUse_.get() || read.dryPath.empty())
        return read;
    const Segment& segment = gesture.getSegment();
    read.samplePath = directory_->getSampleFilePath(uuid, gesture.getSoundfileValue().get());
    read.trimStart = segment.getTrimStartValue().get();
    read.trimEnd = segment.getTrimEndValue().get();
    read.fadeIn = segment.getFadeInValue().get();
    read.fadeOut = segment.getFadeOutValue().get();
    return read;
}

std::optional<AudioClip> RoomLoader::readDryClip(const DryRead& read, IAudioDecoder& decoder,
                                                 IAudioTrimmer* trimmer) {
    if (auto clip = decoder.decode(read.dryPath))
        return clip;
    if (trimmer == nullptr || read.samplePath.empty() ||
        !trimmer->trim(read.samplePath, read.dryPath, read.trimStart, read.trimEnd, read.fadeIn,
                       read.fadeOut))
        return std::nullopt;
    return decoder.decode(read.dryPath);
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
