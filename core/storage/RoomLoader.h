#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/model/sound/AudioClip.h"
#include "core/platform/ISoundFileCheck.h"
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
//    killed in the middle left in its folders are removed, and so are the
//    files an import left under its pending names in "samples" and "dry"
//    (core/storage/PendingImportFiles.h) unless an import of this process
//    still writes them or room.json or a copy QEL set aside of it names
//    them (the names compared once parsed; a copy that does not read as a
//    room keeps what its raw text mentions), and so are the files an import
//    put in place that no room.json written since names
//    (core/storage/ImportRecord.h, which says which copies count);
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
// With a sample check and a fault value, step 3 also checks each gesture's
// sample in "samples" (damaged, refused by the reader, longer than the
// longest sound, missing). Such a gesture keeps playing from its dry file,
// with its trim; once every file of the load was read, the fault value is set
// to a text naming the first such gesture, the cause and whether it still
// plays (and how many others have such a sample). The same faults of the same
// room are told once per process: opening that room again leaves the value
// empty. A load that opens a room clears the value first.
//
// With a background runner, step 3 runs off the message thread: load()
// returns once the room's text is applied, each gesture shows as loading in
// the load states, and gets its clip when its file is read (in gesture
// order), unless the room, the gesture or its sound has changed meanwhile.
// A read the runner stops (IBackgroundWork::stopAll, at a close) gives no
// clip and tells no fault; a dry file it was making is not left half-made.
// Without one it runs within load().
//
// [message thread] without a runner, file access is synchronous.
class RoomLoader final : public IRoomLoader {
public:
    // `roomInUse` is the editor state's flag, set by the room claim as soon
    // as the identifier changes.
    RoomLoader(std::unique_ptr<IAppDataDirectory> directory, std::unique_ptr<IAudioDecoder> decoder,
               Room& room, const IValue<bool>& roomInUse, const IModelFactory& factory,
               std::unique_ptr<IAudioTrimmer> trimmer = nullptr,
               IBackgroundWork* background = nullptr, GestureLoadStates* loadStates = nullptr,
               std::unique_ptr<ISoundFileCheck> sampleCheck = nullptr,
               IValue<std::string>* sampleFault = nullptr);
    ~RoomLoader() override;

    void load(const std::string& uuid) override;

private:
    // What reading one gesture's dry clip needs, taken on the message thread.
    struct DryRead {
        std::string dryName;
        std::string dryPath;
        std::string samplePath;        // empty when the dry file may not be made again
        std::string checkedSamplePath; // empty when the sample is not checked
        float trimStart = 0.0f;
        float trimEnd = 1.0f;
        float fadeIn = 0.0f;
        float fadeOut = 0.0f;
    };

    // What reading one gesture's files found. [any thread]
    struct DryResult {
        std::optional<AudioClip> clip;
        // Why the sample cannot be read; empty when it reads or is not checked.
        std::string sampleRefusal;
        // The runner stopped the reading (a close): nothing was found out.
        bool stopped = false;
    };
    // The sample faults one load found, told once all its reads have ended.
    struct LoadReport {
        std::string uuid;
        std::size_t pending = 0;
        std::size_t faulty = 0;
        std::string first;
        std::string key; // what was found, to tell it once per process
    };

    void loadDryClips(const std::string& uuid);
    DryRead dryReadOf(const std::string& uuid, const Gesture& gesture) const;
    // The dry clip, made again from the sample when the dry file does not
    // decode and a sample path is given, and the sample's check. [any thread]
    static DryResult readDry(const DryRead& read, IAudioDecoder& decoder, IAudioTrimmer* trimmer,
                             ISoundFileCheck* sampleCheck);
    // Adds one gesture's outcome to the report (none for a gesture gone or
    // changed meanwhile); tells the report once it is the last. Message
    // thread.
    void addToReport(LoadReport& report, const Gesture* gesture, const DryResult& result);
    void tell(const LoadReport& report);
    void deleteOrphanRenders(const std::string& uuid);
    // Removes what imports left: their files under pending names, and the
    // files of the record (core/storage/ImportRecord.h) that no room.json
    // came to name.
    void deleteImportLeftovers(const std::string& uuid);

    std::unique_ptr<IAppDataDirectory> directory_;
    std::unique_ptr<IFileNameGenerator> fileNames_;
    // Shared with the background jobs, which may outlive a load.
    std::shared_ptr<IAudioDecoder> decoder_;
    std::shared_ptr<IAudioTrimmer> trimmer_;
    std::shared_ptr<ISoundFileCheck> sampleCheck_;
    IValue<std::string>* sampleFault_;
    Room& room_;
    const IValue<bool>& roomInUse_;
    IBackgroundWork* background_;
    GestureLoadStates* loadStates_;
    // Counts loads, so that a clip read for an earlier one is dropped; gone
    // with the loader, so that no job's end touches a destroyed loader.
    std::shared_ptr<int> generation_ = std::make_shared<int>(0);
};

} // namespace tk::qel::core
