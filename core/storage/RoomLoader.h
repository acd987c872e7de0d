#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/model/AudioClip.h"
#include "core/storage/IRoomLoader.h"
#include "core/values/IValue.h"

namespace tk::qel::core {

class IAppDataDirectory;
class IAudioDecoder;
class IAudioTrimmer;
class Gesture;
class IModelFactory;
class IFileNameGenerator;
class Room;

// Opens a room folder into the open room:
// 1. nothing happens unless the identifier is a room identifier (a canonical
//    version-4 UUID) and its folder's room.json exists and parses, so a
//    failed load leaves the open room, its identifier included, as it was;
// 2. the text is applied to the room and recorded as what its room.json
//    holds (IAppDataDirectory::recordFileContent), then the identifier is set
//    (which opens the room and makes the room claim try to claim it); while
//    this instance then holds the room, the temporary files that writes
//    killed in the middle left in its folders are removed;
// 3. each gesture with a sound gets its dry clip from the "dry" file of its
//    dry name, in gesture order; with a trimmer, a dry file that is missing
//    or does not decode (empty, damaged, a header claiming too much) is made
//    again from the gesture's sample with its trim and fades, as a trim
//    commit makes it, while this instance holds the room; a gesture whose
//    dry file still does not decode stays without a clip;
// 4. every file in "binauralized" that is no gesture's current binauralized
//    name is deleted, but only while the room is not in use by another
//    instance: a room this instance does not hold is never changed.
// Valid renders are not decoded here: the render synchronizers find them by
// name.
//
// Message thread; file access is synchronous.
class RoomLoader final : public IRoomLoader {
public:
    // `roomInUse` is the editor state's flag, set by the room claim as soon
    // as the identifier changes.
    RoomLoader(std::unique_ptr<IAppDataDirectory> directory, std::unique_ptr<IAudioDecoder> decoder,
               Room& room, const IValue<bool>& roomInUse, const IModelFactory& factory,
               std::unique_ptr<IAudioTrimmer> trimmer = nullptr);
    ~RoomLoader() override;

    void load(const std::string& uuid) override;

private:
    void loadDryClips(const std::string& uuid);
    // The dry clip of a gesture with a sound, made again from its sample when
    // the dry file does not decode.
    std::optional<AudioClip> loadDryClip(const std::string& uuid, const Gesture& gesture);
    void deleteOrphanRenders(const std::string& uuid);

    std::unique_ptr<IAppDataDirectory> directory_;
    std::unique_ptr<IFileNameGenerator> fileNames_;
    std::unique_ptr<IAudioDecoder> decoder_;
    std::unique_ptr<IAudioTrimmer> trimmer_;
    Room& room_;
    const IValue<bool>& roomInUse_;
};

} // namespace tk::qel::core
