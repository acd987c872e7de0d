#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "core/factory/IStorageFactory.h"
#include "core/import/IAudioTrimmer.h"
#include "core/model/gesture/Gesture.h"
#include "core/model/room/Room.h"
#include "core/model/sound/AudioClip.h"
#include "core/model/sound/Sample.h"
#include "core/storage/FileNameGenerator.h"
#include "core/storage/GestureDryFileName.h"
#include "core/storage/IRoomLoader.h"
#include "core/values/Value.h"
#include "support/platform/FakeAppDataDirectory.h"
#include "support/platform/FakeAudioDecoder.h"
#include "support/platform/FakeFileSystem.h"
#include "support/platform/FakeJsonSerializer.h"

namespace tk::qel::test {

// The real room model over an in-memory file system, for the gesture-list,
// key and header presenter tests. The room starts closed (no identifier) and
// empty.
class PresenterTestRoom {
public:
    static constexpr const char* uuid = "3f2504e0-4f89-41d3-9a0c-0305e82c3301";

    PresenterTestRoom()
        : room(std::make_unique<FakeJsonSerializer>()) {}

    void open() { room.getUuidValue().set(std::string(uuid)); }

    // Appends a gesture and returns it.
    core::Gesture& add(const std::string& name, int key) {
        room.addGesture(name, key);
        return room.getGesture(room.getNumGesture() - 1);
    }

    // A new app-data directory over the shared file system.
    std::unique_ptr<FakeAppDataDirectory> appData() const {
        return std::make_unique<FakeAppDataDirectory>(files);
    }

    // Opens the room again from its folder as the next start does (closed
    // first), through a loader over the shared file system that makes missing
    // dry files with `trimmer` when one is given.
    void reopen(std::unique_ptr<core::IAudioTrimmer> trimmer = nullptr) {
        room.getUuidValue().set(std::nullopt);
        auto decoder = std::make_unique<FakeAudioDecoder>(files);
        const auto loader =
            trimmer ? core::storageFactory().createRoomLoader(appData(), std::move(decoder),
                                                              std::move(trimmer), room, roomInUse)
                    : core::storageFactory().createRoomLoader(appData(), std::move(decoder), room,
                                                              roomInUse);
        loader->load(uuid);
    }

    std::string folder(const std::string& sub) const {
        return joinPath(joinPath(FakeAppDataDirectory::defaultRoot, uuid), sub);
    }
    std::string samplePath(const std::string& name) const {
        return joinPath(folder("samples"), name);
    }
    std::string dryPath(const std::string& name) const { return joinPath(folder("dry"), name); }
    std::string binauralizedPath(const std::string& name) const {
        return joinPath(folder("binauralized"), name);
    }

    std::string dryNameOf(const core::Gesture& gesture) const {
        return core::gestureDryFileName(fileNames, gesture);
    }
    std::string binauralizedNameOf(const core::Gesture& gesture) const {
        return fileNames.makeBinauralizedFileName(gesture, room);
    }

    // Gives the gesture the room sample `storedName` (registered once) with
    // its stored file, its dry file and its binauralized file on disk and a
    // dry clip of `frames` frames at 48 kHz.
    void giveSound(core::Gesture& gesture, const std::string& storedName, int channels = 1,
                   std::size_t frames = 4800) {
        room.addSample(core::Sample{storedName + " source.wav", 48000.0f, storedName, channels});
        gesture.getSoundfileValue().set(storedName);
        const core::AudioClip clip(
            std::vector<std::vector<float>>(static_cast<std::size_t>(channels),
                                            std::vector<float>(frames, 0.25f)),
            48000.0);
        files->writeAudio(samplePath(storedName), clip);
        files->writeAudio(dryPath(dryNameOf(gesture)), clip);
        files->writeAudio(binauralizedPath(binauralizedNameOf(gesture)), clip);
        gesture.setAudioCache(core::makeSharedAudioClip(clip));
    }

    std::shared_ptr<FakeFileSystem> files = std::make_shared<FakeFileSystem>();
    core::FileNameGenerator fileNames;
    core::Room room;
    // The editor state's room-in-use flag: set while another instance holds
    // the room.
    core::Value<bool> roomInUse{false};
};

} // namespace tk::qel::test
