#include "core/import/TrimCommitter.h"

#include <tuple>
#include <utility>

#include "core/factory/IModelFactory.h"
#include "core/import/GestureLoadStates.h"
#include "core/import/ITrimDraft.h"
#include "core/model/gesture/Gesture.h"
#include "core/model/room/Room.h"
#include "core/model/sound/AudioClip.h"
#include "core/platform/IBackgroundWork.h"
#include "core/platform/WorkStopScope.h"
#include "core/storage/GestureDryFileName.h"
#include "core/storage/IFileNameGenerator.h"
#include "core/storage/PendingImportFiles.h"

namespace tk::qel::core {

namespace {

constexpr float kReadingProgress = 0.5f;

} // namespace

TrimCommitter::TrimCommitter(std::unique_ptr<IAppDataDirectory> appData,
                             std::unique_ptr<IAudioTrimmer> trimmer,
                             std::unique_ptr<IAudioDecoder> decoder, const IValue<bool>& roomInUse,
                             const IModelFactory& factory, Room* room, IBackgroundWork* background,
                             GestureLoadStates* loadStates)
    : shared_(std::make_shared<Shared>(Shared{std::move(appData),
                                              std::move(trimmer),
                                              std::move(decoder),
                                              factory.createFileNameGenerator(),
                                              roomInUse,
                                              room,
                                              background,
                                              loadStates,
                                              {}})) {}

TrimCommitter::~TrimCommitter() = default;

std::optional<TrimCommitter::Plan> TrimCommitter::plan(const Gesture& gesture,
                                                       const std::string& roomUuid,
                                                       const std::string& sourcePath,
                                                       const ITrimDraft& draft) const {
    Plan made;
    made.uuid = roomUuid;
    made.sourcePath = sourcePath;
    std::tie(made.start, made.end) = draft.getAbsoluteRange();
    made.fadeIn = draft.getFadeIn();
    made.fadeOut = draft.getFadeOut();
    made.oldDryName = gestureDryFileName(*shared_->fileNames, gesture);
    made.newDryName = shared_->fileNames->makeDryFileName(gesture.getSoundfileValue().get(),
                                                          gesture.getKeyValue().get(), made.start,
                                                          made.end, made.fadeIn, made.fadeOut);
    made.dryPath = shared_->appData->getDryFilePath(roomUuid, made.newDryName);
    if (made.dryPath.empty())
        return std::nullopt;
    return made;
}

void TrimCommitter::apply(Gesture& gesture, const Plan& plan,
                          std::shared_ptr<const AudioClip> clip) {
    // Without a clip (a commit stopped at a close), the old clip goes first:
    // nothing that follows the segment may take it for the trimmed sound (a
    // render made from it under the new segment's name would be kept as the
    // trimmed sound's).
    if (!clip)
        gesture.setAudioCache(nullptr);
    Segment& segment = gesture.getSegment();
    segment.getTrimStartValue().set(plan.start);
    segment.getTrimEndValue().set(plan.end);
    segment.getFadeInValue().set(plan.fadeIn);
    segment.getFadeOutValue().set(plan.fadeOut);
    if (clip)
        gesture.setAudioCache(std::move(clip));
    // The previous dry file stays until a room.json that no longer names it
    // is on disk: the room saver deletes it then.
}

bool TrimCommitter::commit(Gesture& gesture, const std::string& roomUuid,
                           const std::string& sourcePath, const ITrimDraft& draft) const {
    Shared& shared = *shared_;
    if (shared.roomInUse.get())
        return false;
    const std::optional<Plan> planned = plan(gesture, roomUuid, sourcePath, draft);
    if (!planned || !shared.trimmer->trim(sourcePath, planned->dryPath, planned->start,
                                          planned->end, planned->fadeIn, planned->fadeOut))
        return false;
    std::shared_ptr<const AudioClip> dryClip =
        makeSharedAudioClip(shared.decoder->decode(planned->dryPath));
    if (!dryClip) {
        if (planned->newDryName != planned->oldDryName)
            shared.appData->deleteDryFile(roomUuid, planned->newDryName);
        return false;
    }
    apply(gesture, *planned, std::move(dryClip));
    return true;
}

void TrimCommitter::commitInBackground(Gesture& gesture, const std::string& roomUuid,
                                       const std::string& sourcePath, const ITrimDraft& draft,
                                       std::function<void(End)> done) {
    Shared& shared = *shared_;
    const auto tell = [&done](End end) {
        if (done)
            done(end);
    };
    if (shared.room == nullptr || shared.background == nullptr || shared.loadStates == nullptr) {
        const bool applied = commit(gesture, roomUuid, sourcePath, draft);
        tell(applied ? End::applied : shared.roomInUse.get() ? End::roomInUse : End::failed);
        return;
    }
    if (shared.roomInUse.get()) {
        tell(End::roomInUse);
        return;
    }
    if (isBusy(gesture)) {
        tell(End::busy);
        return;
    }
    std::optional<Plan> planned = plan(gesture, roomUuid, sourcePath, draft);
    if (!planned) {
        tell(End::failed);
        return;
    }
    auto job = std::make_shared<Job>();
    job->plan = std::move(*planned);
    job->gesture = gesture.getIdentity();
    job->oldClip = gesture.getAudioCache();
    job->done = std::move(done);
    job->committer = alive_;
    shared.wanted[job->gesture] = job;
    // The room saver's clean-up leaves the new file to the commit until it
    // ends.
    noteFileInFlight(job->plan.uuid, job->plan.newDryName);
    shared.loadStates->set(&gesture, 0.0f);
    runStep(shared_, job, 0);
}

bool TrimCommitter::isBusy(const Gesture& gesture) const {
    // Something else reading the gesture's sound (an import, the room's
    // opening) would set its dry clip after this commit's. A commit of ours
    // under way is replaced instead.
    const Shared& shared = *shared_;
    return shared.loadStates != nullptr && shared.background != nullptr && shared.room != nullptr &&
           shared.loadStates->get(&gesture) && shared.wanted.count(gesture.getIdentity()) == 0;
}

void TrimCommitter::runStep(const std::shared_ptr<Shared>& shared, const std::shared_ptr<Job>& job,
                            int step) {
    // The cut, then the reading of the new file, each on the runner; between
    // them, on the message thread, a commit replaced meanwhile stops.
    shared->background->post(
        // The trimmer and the decoder are used by one job at a time (the
        // runner's order) and never by the message thread meanwhile.
        [shared, job, step] {
            const Plan& plan = job->plan;
            bool ended = false;
            if (step == 0) {
                job->cut = shared->trimmer->trim(plan.sourcePath, plan.dryPath, plan.start,
                                                 plan.end, plan.fadeIn, plan.fadeOut);
                ended = job->cut;
            } else {
                job->clip = shared->decoder->decode(plan.dryPath);
                ended = job->clip.has_value();
            }
            job->stopped = !ended && isWorkStopRequested();
        },
        [shared, job, step] {
            if (step == 0 && job->cut && isWanted(*shared, *job)) {
                shared->loadStates->set(job->gesture, kReadingProgress);
                runStep(shared, job, 1);
                return;
            }
            finish(*shared, *job);
        });
}

bool TrimCommitter::isWanted(const Shared& shared, const Job& job) {
    const auto it = shared.wanted.find(job.gesture);
    return it != shared.wanted.end() && it->second.get() == &job;
}

std::optional<ITrimCommitter::End> TrimCommitter::staleness(const Shared& shared, const Job& job,
                                                            const Gesture* gesture) {
    if (gesture == nullptr || shared.room->getUuidValue().get() != job.plan.uuid ||
        gestureDryFileName(*shared.fileNames, *gesture) != job.plan.oldDryName ||
        job.oldClip.lock() != gesture->getAudioCache())
        return End::changed;
    if (shared.roomInUse.get())
        return End::roomInUse;
    return std::nullopt;
}

void TrimCommitter::finish(Shared& shared, Job& job) {
    forgetFileInFlight(job.plan.uuid, job.plan.newDryName);
    if (!isWanted(shared, job)) {
        // A later commit of the gesture replaced this one and tells instead.
        if (job.cut)
            removeUnlessNamed(shared, job);
        return;
    }
    shared.wanted.erase(job.gesture);
    shared.loadStates->set(job.gesture, std::nullopt);
    Gesture* gesture = nullptr;
    for (const auto& candidate : shared.room->getGestures())
        if (candidate->getIdentity() == job.gesture)
            gesture = candidate.get();

    End end = End::failed;
    if (job.cut || job.stopped) {
        // A commit stopped at a close is still the user's choice, whether its
        // cut wrote the file or not: the segment is taken without a clip, and
        // the room's next opening reads or makes the file.
        const std::optional<End> stale = staleness(shared, job, gesture);
        if (!stale && (job.clip || job.stopped)) {
            apply(*gesture, job.plan, makeSharedAudioClip(std::exchange(job.clip, std::nullopt)));
            end = End::applied;
        } else {
            end = stale.value_or(End::failed);
            if (job.cut)
                removeUnlessNamed(shared, job);
        }
    }
    if (job.done && !job.committer.expired())
        job.done(end);
}

void TrimCommitter::removeUnlessNamed(Shared& shared, const Job& job) {
    const Plan& plan = job.plan;
    // Rewritten in place: the file the gesture named when the commit began.
    // And a room another instance holds now is not ours to change.
    if (plan.newDryName == plan.oldDryName || shared.roomInUse.get())
        return;
    if (shared.room->getUuidValue().get() == plan.uuid)
        for (const auto& gesture : shared.room->getGestures())
            if (gestureDryFileName(*shared.fileNames, *gesture) == plan.newDryName)
                return;
    for (const auto& [gesture, other] : shared.wanted)
        if (other->plan.uuid == plan.uuid && other->plan.newDryName == plan.newDryName)
            return;
    shared.appData->deleteDryFile(plan.uuid, plan.newDryName);
}

} // namespace tk::qel::core
