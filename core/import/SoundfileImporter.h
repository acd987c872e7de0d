#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/import/GestureLoadStates.h"
#include "core/import/IAudioFileConverter.h"
#include "core/import/IAudioTrimmer.h"
#include "core/import/ISoundfileImporter.h"
#include "core/model/sound/AudioClip.h"
#include "core/platform/IAppDataDirectory.h"
#include "core/platform/IAudioDecoder.h"
#include "core/values/IValue.h"

namespace tk::qel::core {

class GestureLoadStates;
class IBackgroundWork;
class IModelFactory;
class IFileNameGenerator;
class Room;

// The only way a sound enters a room. An import accepts a .wav, .aif or
// .aiff file (extension compared case-blind) of one or two channels at
// exactly 44100, 48000 or 96000 Hz while a room is open and no other instance
// holds it (`roomInUse`, the editor state's flag), and then:
// - stores a private copy in the room's "samples" folder under a fresh
//   identifier plus extension: converted to 48 kHz as ".wav", or at 48 kHz
//   copied with the source's extension as written;
// - writes the untrimmed dry file (trim 0..1, no fades) into "dry" and
//   decodes it; a sound longer than kMaxSoundSeconds is refused;
// - adds the Sample record, points the gesture at it with a reset trim and
//   gives it the decoded dry clip;
// - drops the previous sample's record when no gesture uses it any more; the
//   previous sample and dry files are left for the room saver, which deletes
//   them once a room.json that no longer names them is on disk.
// Any failure, a dry file that does not decode included, removes what the
// import had written and changes neither the room nor the gesture; a refused
// import (a room held elsewhere included) touches no file and creates no
// folder. No room.json is written. The copy and the dry file are written
// under their pending names (core/storage/PendingImportFiles.h) and renamed
// to their final names only as the gesture takes them, so an import that
// never ends leaves files that the room's next opening removes.
// [message thread] With a background runner, importInBackground does the
// file steps (store, dry file, reading it back) off it, shows the gesture as
// loading with its progress, and commits only when the room, the gesture and
// its sound are still the ones it began with (the gesture's key may have
// changed meanwhile: the dry file is named for the key it has at the
// commit). Otherwise the import was
// overtaken (its gesture deleted, its room closed, deleted or replaced): it
// removes what it wrote and tells nobody, whatever its file steps met. A
// refusal met on the way otherwise is told. An import whose step the runner
// stops (IBackgroundWork::stopAll, at a close) is kept as far as its files
// are whole: once the copy is stored, the gesture takes it (with a reset trim
// and no dry clip) and the dry file, renamed when it was written whole, is
// made at the room's next opening otherwise; stopped before that, it is
// undone as a failed one. Before the renames, the final names are added to
// the room's record of imported files (core/storage/ImportRecord.h), so a
// process that ends before the room is written leaves nothing of the import
// that its next opening keeps. An import under way when the importer goes
// still ends so, telling nobody: the room, the runner, the load states and
// `roomInUse` must outlive every job posted, which a runner that runs no
// `done` after its destruction and is destroyed before them ensures.
class SoundfileImporter final : public ISoundfileImporter {
public:
    // With a background runner and the load states, importInBackground
    // reads and writes the files off the message thread and shows the
    // gesture as loading meanwhile; both must outlive the importer.
    SoundfileImporter(std::unique_ptr<IAppDataDirectory> appData,
                      std::unique_ptr<IAudioDecoder> decoder,
                      std::unique_ptr<IAudioTrimmer> trimmer,
                      std::unique_ptr<IAudioFileConverter> converter, Room& room,
                      const IValue<bool>& roomInUse, const IModelFactory& factory,
                      IBackgroundWork* background = nullptr,
                      GestureLoadStates* loadStates = nullptr);
    ~SoundfileImporter() override;

    SoundfileImporter(const SoundfileImporter&) = delete;
    SoundfileImporter& operator=(const SoundfileImporter&) = delete;

    bool import(Gesture& gesture, const std::string& sourcePath, float sampleRate,
                int channelCount) override;
    std::string lastRefusal() const override { return refusal_; }
    void importInBackground(Gesture& gesture, const std::string& sourcePath, float sampleRate,
                            int channelCount,
                            std::function<void(const std::string&)> done) override;

private:
    // What one import writes and where, decided on the message thread. The
    // paths are those of the pending names.
    struct Plan {
        std::string uuid;
        std::string sourcePath;
        std::string displayName;
        int channelCount = 0;
        std::string oldSoundfile;
        bool converting = false;
        std::string storedName;
        std::string dryName;
        std::string pendingSampleName;
        std::string pendingDryName;
        std::string samplePath;
        std::string dryPath;
    };
    // One import in the background: shared by its steps.
    struct Job {
        Plan plan;
        // Gesture::getIdentity: the gesture may be gone when a step ends.
        std::uint64_t gesture = 0;
        std::function<void(const std::string&)> done;
        std::string cause;
        std::optional<AudioClip> clip;
        // The step that the runner stopped before it ended, or -1.
        int stoppedStep = -1;
        // Expired once the importer is gone: `done` is not called then.
        std::weak_ptr<int> importer;
    };
    // What the imports need, shared with the background steps: they may
    // outlive the importer.
    struct Shared {
        std::unique_ptr<IAppDataDirectory> appData;
        std::unique_ptr<IAudioDecoder> decoder;
        std::unique_ptr<IAudioTrimmer> trimmer;
        std::unique_ptr<IAudioFileConverter> converter;
        Room& room;
        const IValue<bool>& roomInUse;
        std::unique_ptr<IFileNameGenerator> fileNames;
        IBackgroundWork* background = nullptr;
        GestureLoadStates* loadStates = nullptr;
    };

    // The name of the first dry file of the sample `storedName` under `key`.
    static std::string dryNameFor(const IFileNameGenerator& fileNames,
                                  const std::string& storedName, int key);
    bool refuse(std::string cause);
    // The checks; none (and the refusal set) when the file is refused. A plan
    // made marks its pending files as written (release unmarks them).
    std::optional<Plan> prepare(Gesture& gesture, const std::string& sourcePath, float sampleRate,
                                int channelCount);
    // The steps that read and write files: an empty cause on success. Any
    // thread.
    static std::string store(const Plan& plan, IAppDataDirectory& appData,
                             IAudioFileConverter& converter);
    static std::string writeDry(const Plan& plan, IAudioTrimmer& trimmer);
    static std::string readDry(const Plan& plan, IAudioDecoder& decoder,
                               std::optional<AudioClip>& clip);
    // Renames the pending files to their final names, the dry file only
    // `withDry` (deleted otherwise); a cause when that fails.
    static std::string take(const Plan& plan, IAppDataDirectory& appData, bool withDry);
    // Removes what the import wrote, under either name.
    static void discard(const Plan& plan, IAppDataDirectory& appData);
    static void release(const Plan& plan);
    // Without a clip (a stopped import), the gesture keeps none: the room's
    // next opening reads or makes its dry file.
    static void commit(Room& room, Gesture& gesture, const Plan& plan,
                       std::optional<AudioClip> dryClip);
    static void runStep(const std::shared_ptr<Shared>& shared, const std::shared_ptr<Job>& job,
                        int step);
    static void finish(Shared& shared, Job& job);

    std::shared_ptr<Shared> shared_;
    std::string refusal_;
    // Gone with the importer: an import that ends later tells nobody.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

} // namespace tk::qel::core
