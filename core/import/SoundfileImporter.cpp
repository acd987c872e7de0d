#include "core/import/SoundfileImporter.h"

#include <cmath>
#include <filesystem>
#include <string>
#include <utility>

#include "core/engine/EngineConstants.h"
#include "core/factory/IModelFactory.h"
#include "core/import/IAudioFileConverter.h"
#include "core/import/IAudioTrimmer.h"
#include "core/import/ImportRefusals.h"
#include "core/model/gesture/Gesture.h"
#include "core/model/room/Room.h"
#include "core/model/sound/AudioClip.h"
#include "core/model/sound/Sample.h"
#include "core/platform/IAppDataDirectory.h"
#include "core/platform/IAudioDecoder.h"
#include "core/platform/IBackgroundWork.h"
#include "core/platform/WorkStopScope.h"
#include "core/storage/IFileNameGenerator.h"
#include "core/storage/ImportRecord.h"
#include "core/storage/ImportedFileNames.h"
#include "core/storage/PendingImportFiles.h"

namespace tk::qel::core {

namespace {

bool isSupportedRate(float rate) {
    return rate == 44100.0f || rate == kEngineRate || rate == 96000.0f;
}

std::string rateRefusal(float rate) {
    return "its sample rate is " + std::to_string(static_cast<long long>(std::lround(rate))) +
           " Hz";
}

} // namespace

SoundfileImporter::SoundfileImporter(std::unique_ptr<IAppDataDirectory> appData,
                                     std::unique_ptr<IAudioDecoder> decoder,
                                     std::unique_ptr<IAudioTrimmer> trimmer,
                                     std::unique_ptr<IAudioFileConverter> converter, Room& room,
                                     const IValue<bool>& roomInUse, const IModelFactory& factory,
                                     IBackgroundWork* background, GestureLoadStates* loadStates)
    : shared_(std::make_shared<Shared>(
          Shared{std::move(appData), std::move(decoder), std::move(trimmer), std::move(converter),
                 room, roomInUse, factory.createFileNameGenerator(), background, loadStates})) {}

SoundfileImporter::~SoundfileImporter() = default;

std::string SoundfileImporter::dryNameFor(const IFileNameGenerator& fileNames,
                                          const std::string& storedName, int key) {
    // The dry file of a fresh import is untrimmed and unfaded.
    return fileNames.makeDryFileName(storedName, key, 0.0f, 1.0f, 0.0f, 0.0f);
}

bool SoundfileImporter::refuse(std::string cause) {
    refusal_ = std::move(cause);
    return false;
}

std::optional<SoundfileImporter::Plan> SoundfileImporter::prepare(Gesture& gesture,
                                                                  const std::string& sourcePath,
                                                                  float sampleRate,
                                                                  int channelCount) {
    refusal_.clear();
    Shared& shared = *shared_;
    const std::filesystem::path source(sourcePath);
    const std::string extension = source.extension().string();
    if (!isImportableExtension(extension)) {
        refuse("only .wav and .aiff files can be a gesture's sound");
        return std::nullopt;
    }
    if (channelCount < 1 || channelCount > 2) {
        refuse("it does not have one or two channels");
        return std::nullopt;
    }
    if (!isSupportedRate(sampleRate)) {
        refuse(rateRefusal(sampleRate));
        return std::nullopt;
    }
    // Before any path is asked for: the path getters create folders.
    const auto roomUuid = shared.room.getUuidValue().get();
    if (!roomUuid) {
        refuse(kNoRoomOpenText);
        return std::nullopt;
    }
    if (shared.roomInUse.get()) {
        refuse(kRoomHeldElsewhereText);
        return std::nullopt;
    }
    if (shared.loadStates != nullptr && shared.loadStates->get(&gesture)) {
        refuse(kGestureStillLoadingText);
        return std::nullopt;
    }

    Plan made;
    made.uuid = *roomUuid;
    made.sourcePath = sourcePath;
    made.displayName = source.filename().string();
    made.channelCount = channelCount;
    made.oldSoundfile = gesture.getSoundfileValue().get();
    made.converting = sampleRate != kEngineRate;
    made.storedName = makeStoredSampleName(made.converting ? std::string(".wav") : extension);
    made.dryName = dryNameFor(*shared.fileNames, made.storedName, gesture.getKeyValue().get());
    made.pendingSampleName = pendingImportName(made.storedName);
    made.pendingDryName = pendingImportName(made.dryName);
    noteFileInFlight(made.uuid, made.pendingSampleName);
    noteFileInFlight(made.uuid, made.pendingDryName);
    made.samplePath = shared.appData->getSampleFilePath(made.uuid, made.pendingSampleName);
    made.dryPath = shared.appData->getDryFilePath(made.uuid, made.pendingDryName);
    return made;
}

std::string SoundfileImporter::store(const Plan& plan, IAppDataDirectory& appData,
                                     IAudioFileConverter& converter) {
    const bool stored =
        plan.converting
            ? !plan.samplePath.empty() &&
                  converter.convertToEngineSampleRate(plan.sourcePath, plan.samplePath)
            : appData.copySampleFile(plan.uuid, plan.sourcePath, plan.pendingSampleName);
    if (stored)
        return {};
    return plan.converting ? "it could not be converted to 48 kHz" : kNotCopiedText;
}

std::string SoundfileImporter::writeDry(const Plan& plan, IAudioTrimmer& trimmer) {
    if (plan.dryPath.empty() ||
        !trimmer.trim(plan.samplePath, plan.dryPath, 0.0f, 1.0f, 0.0f, 0.0f))
        return "its sound could not be read or written again";
    return {};
}

std::string SoundfileImporter::readDry(const Plan& plan, IAudioDecoder& decoder,
                                       std::optional<AudioClip>& clip) {
    clip = decoder.decode(plan.dryPath);
    if (!clip)
        return kNotReadBackText;
    if (static_cast<double>(clip->getNumSamples()) > kMaxSoundSeconds * kEngineRate) {
        clip.reset();
        return kTooLongText;
    }
    return {};
}

std::string SoundfileImporter::take(const Plan& plan, IAppDataDirectory& appData, bool withDry) {
    // A dry file not written whole is made at the room's next opening.
    if (!withDry)
        appData.deleteDryFile(plan.uuid, plan.pendingDryName);
    // Recorded first: a process that ends between the renames and the next
    // write of room.json leaves files that the room's next opening finds in
    // the record and removes.
    if (recordImportedFiles(appData, plan.uuid, plan.storedName, plan.dryName) &&
        appData.renameSampleFile(plan.uuid, plan.pendingSampleName, plan.storedName) &&
        (!withDry || appData.renameDryFile(plan.uuid, plan.pendingDryName, plan.dryName)))
        return {};
    return kNotPutInPlaceText;
}

void SoundfileImporter::discard(const Plan& plan, IAppDataDirectory& appData) {
    // Only files named by the fresh identifier: undoing a failed import
    // deletes nothing that existed before it.
    appData.deleteDryFile(plan.uuid, plan.pendingDryName);
    appData.deleteSampleFile(plan.uuid, plan.pendingSampleName);
    appData.deleteDryFile(plan.uuid, plan.dryName);
    appData.deleteSampleFile(plan.uuid, plan.storedName);
}

void SoundfileImporter::release(const Plan& plan) {
    forgetFileInFlight(plan.uuid, plan.pendingSampleName);
    forgetFileInFlight(plan.uuid, plan.pendingDryName);
}

void SoundfileImporter::commit(Room& room, Gesture& gesture, const Plan& plan,
                               std::optional<AudioClip> dryClip) {
    // Without a clip, the old one goes first: nothing that follows the new
    // sound may take the old sound's clip for it.
    if (!dryClip)
        gesture.setAudioCache(nullptr);
    room.addSample(Sample{plan.displayName, static_cast<float>(kEngineRate), plan.storedName,
                          plan.channelCount});
    gesture.getSoundfileValue().set(plan.storedName);
    Segment& segment = gesture.getSegment();
    segment.getTrimStartValue().set(0.0f);
    segment.getTrimEndValue().set(1.0f);
    segment.getFadeInValue().set(0.0f);
    segment.getFadeOutValue().set(0.0f);
    if (dryClip)
        gesture.setAudioCache(makeSharedAudioClip(std::move(dryClip)));

    // The previous files stay until a room.json that no longer names them
    // is on disk: the room saver deletes them then.
    if (!plan.oldSoundfile.empty() && plan.oldSoundfile != plan.storedName &&
        room.getReferenceCount(plan.oldSoundfile) == 0)
        room.removeSample(plan.oldSoundfile);
}

bool SoundfileImporter::import(Gesture& gesture, const std::string& sourcePath, float sampleRate,
                               int channelCount) {
    const auto planned = prepare(gesture, sourcePath, sampleRate, channelCount);
    if (!planned)
        return false;
    Shared& shared = *shared_;
    std::optional<AudioClip> clip;
    std::string cause = store(*planned, *shared.appData, *shared.converter);
    if (cause.empty())
        cause = writeDry(*planned, *shared.trimmer);
    if (cause.empty())
        cause = readDry(*planned, *shared.decoder, clip);
    if (cause.empty())
        cause = take(*planned, *shared.appData, true);
    if (!cause.empty())
        discard(*planned, *shared.appData);
    release(*planned);
    if (!cause.empty())
        return refuse(std::move(cause));
    commit(shared.room, gesture, *planned, std::move(clip));
    return true;
}

void SoundfileImporter::importInBackground(Gesture& gesture, const std::string& sourcePath,
                                           float sampleRate, int channelCount,
                                           std::function<void(const std::string&)> done) {
    if (shared_->background == nullptr || shared_->loadStates == nullptr) {
        const bool imported = import(gesture, sourcePath, sampleRate, channelCount);
        if (done)
            done(imported ? std::string() : refusal_);
        return;
    }
    const auto planned = prepare(gesture, sourcePath, sampleRate, channelCount);
    if (!planned) {
        if (done)
            done(refusal_);
        return;
    }
    auto job = std::make_shared<Job>();
    job->plan = *planned;
    job->gesture = gesture.getIdentity();
    job->done = std::move(done);
    job->importer = alive_;
    shared_->loadStates->set(&gesture, 0.0f);
    runStep(shared_, job, 0);
}

void SoundfileImporter::runStep(const std::shared_ptr<Shared>& shared,
                                const std::shared_ptr<Job>& job, int step) {
    // Each step reads or writes files on the background thread; its end, on
    // the message thread, shows the progress and starts the next. The
    // converter, trimmer and decoder are used by one job at a time (the
    // runner's order) and by the message thread only without a runner.
    shared->background->post(
        [shared, job, step] {
            if (step == 0)
                job->cause = store(job->plan, *shared->appData, *shared->converter);
            else if (step == 1)
                job->cause = writeDry(job->plan, *shared->trimmer);
            else
                job->cause = readDry(job->plan, *shared->decoder, job->clip);
            // A sound read whole and found too long is refused, stop or not.
            if (!job->cause.empty() && job->cause != kTooLongText && isWorkStopRequested())
                job->stoppedStep = step;
        },
        [shared, job, step] {
            constexpr int kSteps = 3;
            if (job->cause.empty() && step + 1 < kSteps) {
                shared->loadStates->set(job->gesture, static_cast<float>(step + 1) / kSteps);
                runStep(shared, job, step + 1);
                return;
            }
            finish(*shared, *job);
        });
}

void SoundfileImporter::finish(Shared& shared, Job& job) {
    shared.loadStates->set(job.gesture, std::nullopt);
    // The gesture must still be in the same room, with the sound it had:
    // found by its identity, as a gesture made later at the same address is
    // another one.
    Gesture* gesture = nullptr;
    for (const auto& candidate : shared.room.getGestures())
        if (candidate->getIdentity() == job.gesture)
            gesture = candidate.get();
    // Stopped once the copy was stored: what is whole is kept.
    const bool keepsStored = job.stoppedStep > 0;
    if (keepsStored)
        job.cause.clear();
    // Otherwise the import was overtaken (the gesture deleted, the room
    // closed, deleted or replaced) and ends quietly, whatever its file steps
    // met meanwhile: a room deleted under them makes them fail with a cause
    // that says nothing of the file.
    const bool cancelled =
        gesture == nullptr || shared.room.getUuidValue().get() != job.plan.uuid ||
        shared.roomInUse.get() || gesture->getSoundfileValue().get() != job.plan.oldSoundfile;
    if (!cancelled && job.cause.empty()) {
        // The key may have changed while the sound loaded: the dry file takes
        // the name of the key the gesture has now, or no gesture would name
        // it and the next save would remove it.
        job.plan.dryName =
            dryNameFor(*shared.fileNames, job.plan.storedName, gesture->getKeyValue().get());
        job.cause = take(job.plan, *shared.appData, !keepsStored || job.stoppedStep > 1);
    }
    if (cancelled || !job.cause.empty())
        discard(job.plan, *shared.appData);
    release(job.plan);
    const bool told = job.done && !job.importer.expired() && !cancelled;
    if (cancelled)
        return;
    if (!job.cause.empty()) {
        if (told)
            job.done(job.cause);
        return;
    }
    commit(shared.room, *gesture, job.plan,
           keepsStored ? std::nullopt : std::exchange(job.clip, std::nullopt));
    if (told)
        job.done({});
}

} // namespace tk::qel::core
