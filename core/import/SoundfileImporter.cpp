#include "core/import/SoundfileImporter.h"

#include <cmath>
#include <filesystem>
#include <string>
#include <utility>

#include "core/engine/EngineConstants.h"
#include "core/factory/IModelFactory.h"
#include "core/import/IAudioFileConverter.h"
#include "core/import/IAudioTrimmer.h"
#include "core/model/AudioClip.h"
#include "core/model/Gesture.h"
#include "core/model/Room.h"
#include "core/model/Sample.h"
#include "core/platform/IAppDataDirectory.h"
#include "core/platform/IAudioDecoder.h"
#include "core/platform/IBackgroundWork.h"
#include "core/storage/GestureDryFileName.h"
#include "core/storage/IFileNameGenerator.h"
#include "core/storage/Uuid.h"

namespace tk::qel::core {

namespace {

std::string lowerAscii(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

bool isSupportedExtension(const std::string& extension) {
    const std::string lower = lowerAscii(extension);
    return lower == ".wav" || lower == ".aif" || lower == ".aiff";
}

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
    : appData_(std::move(appData))
    , decoder_(std::move(decoder))
    , trimmer_(std::move(trimmer))
    , converter_(std::move(converter))
    , fileNames_(factory.createFileNameGenerator())
    , roomUuid_(room.getUuidValue())
    , room_(room)
    , roomInUse_(roomInUse)
    , background_(background)
    , loadStates_(loadStates) {}

SoundfileImporter::~SoundfileImporter() {
    fileNames_.reset();
    converter_.reset();
    trimmer_.reset();
    decoder_.reset();
    appData_.reset();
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
    const std::filesystem::path source(sourcePath);
    const std::string extension = source.extension().string();
    if (!isSupportedExtension(extension)) {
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
    const auto roomUuid = roomUuid_.get();
    if (!roomUuid) {
        refuse("no room is open");
        return std::nullopt;
    }
    if (roomInUse_.get()) {
        refuse("the room is open in another instance");
        return std::nullopt;
    }
    if (loadStates_ != nullptr && loadStates_->get(&gesture)) {
        refuse("its gesture is still loading another sound");
        return std::nullopt;
    }

    Plan made;
    made.uuid = *roomUuid;
    made.sourcePath = sourcePath;
    made.displayName = source.filename().string();
    made.channelCount = channelCount;
    made.oldSoundfile = gesture.getSoundfileValue().get();
    made.converting = sampleRate != kEngineRate;
    made.storedName = generateUuid() + (made.converting ? std::string(".wav") : extension);
    made.dryName = fileNames_->makeDryFileName(made.storedName, gesture.getKeyValue().get(), 0.0f,
                                               1.0f, 0.0f, 0.0f);
    made.samplePath = appData_->getSampleFilePath(made.uuid, made.storedName);
    made.dryPath = appData_->getDryFilePath(made.uuid, made.dryName);
    return made;
}

std::string SoundfileImporter::store(const Plan& plan, IAppDataDirectory& appData,
                                     IAudioFileConverter& converter) {
    const bool stored = plan.converting
                            ? converter.convertToEngineSampleRate(plan.sourcePath, plan.samplePath)
                            : appData.copySampleFile(plan.uuid, plan.sourcePath, plan.storedName);
    if (stored)
        return {};
    return plan.converting ? "it could not be converted to 48 kHz"
                           : "it could not be copied into the room";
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
        return "its sound could not be read back";
    if (static_cast<double>(clip->getNumSamples()) > kMaxSoundSeconds * kEngineRate) {
        clip.reset();
        return kTooLongText;
    }
    return {};
}

void SoundfileImporter::discard(const Plan& plan, IAppDataDirectory& appData) {
    // Only files named by the fresh identifier: undoing a failed import
    // deletes nothing that existed before it.
    appData.deleteDryFile(plan.uuid, plan.dryName);
    appData.deleteSampleFile(plan.uuid, plan.storedName);
}

void SoundfileImporter::commit(Gesture& gesture, const Plan& plan, AudioClip dryClip) {
    room_.addSample(Sample{plan.displayName, static_cast<float>(kEngineRate), plan.storedName,
                           plan.channelCount});
    gesture.getSoundfileValue().set(plan.storedName);
    Segment& segment = gesture.getSegment();
    segment.getTrimStartValue().set(0.0f);
    segment.getTrimEndValue().set(1.0f);
    segment.getFadeInValue().set(0.0f);
    segment.getFadeOutValue().set(0.0f);
    gesture.setAudioCache(makeSharedAudioClip(std::move(dryClip)));

    // The previous files stay until a room.json that no longer names them
    // is on disk: the room saver deletes them then.
    if (!plan.oldSoundfile.empty() && plan.oldSoundfile != plan.storedName &&
        room_.getReferenceCount(plan.oldSoundfile) == 0)
        room_.removeSample(plan.oldSoundfile);
}

bool SoundfileImporter::import(Gesture& gesture, const std::string& sourcePath, float sampleRate,
                               int channelCount) {
    const auto planned = prepare(gesture, sourcePath, sampleRate, channelCount);
    if (!planned)
        return false;
    std::optional<AudioClip> clip;
    std::string cause = store(*planned, *appData_, *converter_);
    if (cause.empty())
        cause = writeDry(*planned, *trimmer_);
    if (cause.empty())
        cause = readDry(*planned, *decoder_, clip);
    if (!cause.empty()) {
        discard(*planned, *appData_);
        return refuse(std::move(cause));
    }
    commit(gesture, *planned, std::move(*clip));
    return true;
}

void SoundfileImporter::importInBackground(Gesture& gesture, const std::string& sourcePath,
                                           float sampleRate, int channelCount,
                                           std::function<void(const std::string&)> done) {
    if (background_ == nullptr || loadStates_ == nullptr) {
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
    job->gesture = &gesture;
    job->done = std::move(done);
    loadStates_->set(&gesture, 0.0f);
    runStep(job, 0);
}

void SoundfileImporter::runStep(const std::shared_ptr<Job>& job, int step) {
    // Each step reads or writes files on the background thread; its end, on
    // the message thread, shows the progress and starts the next. Should the
    // importer go meanwhile, the end only removes what was written.
    const std::weak_ptr<int> importer = alive_;
    background_->post(
        [job, step, appData = appData_, converter = converter_, trimmer = trimmer_,
         decoder = decoder_] {
            if (step == 0)
                job->cause = store(job->plan, *appData, *converter);
            else if (step == 1)
                job->cause = writeDry(job->plan, *trimmer);
            else
                job->cause = readDry(job->plan, *decoder, job->clip);
        },
        [this, job, step, importer, appData = appData_] {
            if (importer.expired()) {
                discard(job->plan, *appData);
                return;
            }
            constexpr int kSteps = 3;
            if (job->cause.empty() && step + 1 < kSteps) {
                loadStates_->set(job->gesture, static_cast<float>(step + 1) / kSteps);
                runStep(job, step + 1);
                return;
            }
            finish(*job);
        });
}

void SoundfileImporter::finish(Job& job) {
    loadStates_->set(job.gesture, std::nullopt);
    // The gesture must still be in the same room, with the sound it had.
    Gesture* gesture = nullptr;
    for (const auto& candidate : room_.getGestures())
        if (candidate.get() == job.gesture)
            gesture = candidate.get();
    if (job.cause.empty() &&
        (gesture == nullptr || roomUuid_.get() != job.plan.uuid || roomInUse_.get() ||
         gesture->getSoundfileValue().get() != job.plan.oldSoundfile))
        job.cause = "its room or gesture changed while it was loading";
    if (!job.cause.empty()) {
        discard(job.plan, *appData_);
        if (job.done)
            job.done(job.cause);
        return;
    }
    commit(*gesture, job.plan, std::move(*job.clip));
    if (job.done)
        job.done({});
}

} // namespace tk::qel::core
