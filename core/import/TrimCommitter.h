#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/import/IAudioTrimmer.h"
#include "core/import/ITrimCommitter.h"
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

// A commit, in this order: names the new dry file from the gesture's
// soundfile and key and the draft's trim and fades; cuts the source into it
// through the audio trimmer; decodes it; then sets the segment (trim start,
// trim end, fade in, fade out, each notifying when it changes), makes the
// decoded clip the gesture's dry clip. The previous dry file is left for the
// room saver, which deletes it once a room.json naming the new one is on
// disk. A failed cut changes nothing; a new dry file that does not
// decode is deleted again (unless it is the gesture's current dry file, i.e.
// the draft equals the segment) and changes nothing else. While another
// instance holds the room (`roomInUse`, the editor state's flag) nothing is
// committed: no file is touched and the gesture is unchanged.
//
// With a room, a background runner and the load states, commitInBackground cuts
// and decodes on the runner while the gesture shows as loading (0 while it is
// cut, 0.5 while the new file is read), and only the segment and dry clip are
// set on the message thread. That last step checks again: the result is dropped
// when the gesture left the room, its dry file name (sound, key, segment) or
// dry clip changed, the room changed or another instance holds it now, or a
// later commit of the gesture replaced it. A commit whose cut or reading the
// runner stops (IBackgroundWork::stopAll, at a close) is still the user's
// choice: unless it is stale as above, the gesture takes the segment with no
// dry clip (the old one no longer matches it), so that the room written next
// holds it, and the room's next opening makes the dry file when the cut had
// not written it. Until it ends, the room saver's
// clean-up leaves its new file alone (core/storage/PendingImportFiles.h). A
// dropped result's new file is
// deleted unless it is the one the gesture named at the start, a gesture of the
// room names it, a commit under way writes it or another instance holds the
// room now. A gesture whose sound something else is reading is not committed. A
// commit under way when the committer goes still ends (applied or dropped) but
// tells nobody; so the room, the runner, the load states and `roomInUse` must
// outlive every job posted, which a runner that runs no `done` after its
// destruction and is destroyed before them ensures.
//
// [message thread] The synchronous commit is for a committer without a
// runner: it shares the trimmer and decoder with the runner's jobs.
class TrimCommitter final : public ITrimCommitter {
public:
    TrimCommitter(std::unique_ptr<IAppDataDirectory> appData,
                  std::unique_ptr<IAudioTrimmer> trimmer, std::unique_ptr<IAudioDecoder> decoder,
                  const IValue<bool>& roomInUse, const IModelFactory& factory, Room* room = nullptr,
                  IBackgroundWork* background = nullptr, GestureLoadStates* loadStates = nullptr);
    ~TrimCommitter() override;

    TrimCommitter(const TrimCommitter&) = delete;
    TrimCommitter& operator=(const TrimCommitter&) = delete;

    bool commit(Gesture& gesture, const std::string& roomUuid, const std::string& sourcePath,
                const ITrimDraft& draft) const override;
    void commitInBackground(Gesture& gesture, const std::string& roomUuid,
                            const std::string& sourcePath, const ITrimDraft& draft,
                            std::function<void(End)> done) override;
    bool isBusy(const Gesture& gesture) const override;

private:
    // One commit's files and values, decided on the message thread.
    struct Plan {
        std::string uuid;
        std::string sourcePath;
        std::string oldDryName;
        std::string newDryName;
        std::string dryPath;
        float start = 0.0f;
        float end = 1.0f;
        float fadeIn = 0.0f;
        float fadeOut = 0.0f;
    };
    // One commit in the background, shared by its steps.
    struct Job {
        Plan plan;
        // Gesture::getIdentity: the gesture may be gone when a step ends.
        std::uint64_t gesture = 0;
        // The dry clip the gesture had at the start (expired when another
        // replaced it meanwhile).
        std::weak_ptr<const AudioClip> oldClip;
        bool cut = false;
        std::optional<AudioClip> clip;
        // The runner stopped the cut or the reading before it ended.
        bool stopped = false;
        std::function<void(End)> done;
        // Expired once the committer is gone: `done` is not called then.
        std::weak_ptr<int> committer;
    };
    // What the jobs need, shared with them: they may outlive the committer.
    struct Shared {
        std::unique_ptr<IAppDataDirectory> appData;
        std::unique_ptr<IAudioTrimmer> trimmer;
        std::unique_ptr<IAudioDecoder> decoder;
        std::unique_ptr<IFileNameGenerator> fileNames;
        const IValue<bool>& roomInUse;
        Room* room = nullptr;
        IBackgroundWork* background = nullptr;
        GestureLoadStates* loadStates = nullptr;
        // The commit wanted for each gesture: the latest one begun.
        std::map<std::uint64_t, std::shared_ptr<Job>> wanted;
    };

    std::optional<Plan> plan(const Gesture& gesture, const std::string& roomUuid,
                             const std::string& sourcePath, const ITrimDraft& draft) const;
    // A null clip (a commit its runner stopped) leaves the gesture without one.
    static void apply(Gesture& gesture, const Plan& plan, std::shared_ptr<const AudioClip> clip);
    static void runStep(const std::shared_ptr<Shared>& shared, const std::shared_ptr<Job>& job,
                        int step);
    static bool isWanted(const Shared& shared, const Job& job);
    static void finish(Shared& shared, Job& job);
    // Why the job's result may no longer be applied; none when it may.
    static std::optional<End> staleness(const Shared& shared, const Job& job,
                                        const Gesture* gesture);
    static void removeUnlessNamed(Shared& shared, const Job& job);

    std::shared_ptr<Shared> shared_;
    // Gone with the committer: a job that ends later tells nobody.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

} // namespace tk::qel::core
