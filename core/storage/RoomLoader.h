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
class GestureLoadStates;
class IBackgroundWork;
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
// With a background runner, step 3 runs off the message thread: load()
// returns once the room's text is applied, each gesture shows as loading in
// the load states, and gets its clip when its file is read (in gesture
// order), unless the room, the gesture or its sound has changed meanwhile.
// Without one it runs within load().
//
// Message thread; without a runner, file access is synchronous.
class RoomLoader final : public IRoomLoader {
public:
    // `roomInUse` is the editor state's flag, set by the room claim as soon
    // as the identifier changes.
    RoomLoader(std::unique_ptr<IAppDataDirectory> directory, std::unique_ptr<IAudioDecoder> decoder,
               Room& room, const IValue<bool>& roomInUse, const IModelFactory& factory,
               std::unique_ptr<IAudioTrimmer> trimmer = nullptr,
               IBackgroundWork* background = nullptr, GestureLoadStates* loadStates = nullptr);
    ~RoomLoader() override;

    void load(const std::string& uuid) override;

private:
    // What reading one gesture's dry clip needs, taken on the message thread.
    struct DryRead {
        std::string dryName;
        std::string dryPath;
        std::string samplePath; // empty when the dry file may not be made again
        float trimStart = 0.0f;
        float trimEnd = 1.0f;
        float fadeIn = 0.0f;
        float fadeOut = 0.0f;
    };

    void loadDryClips(const std::string& uuid);
    DryRead dryReadOf(const std::string& uuid, const Gesture& gesture) const;
    // The dry clip, made again from the sample when the dry file does not
    // decode and a sample path is given. Any thread.
    static std::optional<AudioClip> readDryClip(const DryRead& read, IAudioDecoder& decoder,
                                                IAudioTrimmer* trimmer);
    void deleteOrphanRenders(const std::string& uuid);

    std::unique_ptr<IAppDataDirectory> directory_;
    std::unique_ptr<IFileNameGenerator> fileNames_;
    // Shared with the background jobs, which may outlive a load.
    std::shared_ptr<IAudioDecoder> decoder_;
    std::shared_ptr<IAudioTrimmer> trimmer_;
    Room& room_;
    const IValue<bool>& roomInUse_;
    IBackgroundWork* background_;
    GestureLoadStates* loadStates_;
    // Counts loads, so that a clip read for an earlier one is dropped; gone
    // with the loader, so that no job's end touches a destroyed loader.
    std::shared_ptr<int> generation_ = std::make_shared<int>(0);
};

} // namespace tk::qel::core
