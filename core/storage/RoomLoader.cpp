/*
 * Opens a stored room: fills the open room from its room.json, then fetches the audio of each
 * gesture that has a sound from its dry file. load() fixes the order: the text must be accepted
 * before the identifier or any file is touched, import leftovers go before dry files are read, and
 * unwanted renders go last. With background work each gesture gets a job on copied values and a
 * completion that looks the gesture up again; without it the same read runs in place. One report
 * per load gathers the sample faults.
 */
#include "core/storage/RoomLoader.h"

#include <algorithm>
#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "core/factory/IModelFactory.h"
#include "core/import/GestureLoadStates.h"
#include "core/import/IAudioTrimmer.h"
#include "core/model/gesture/Gesture.h"
#include "core/model/gesture/GestureDescription.h"
#include "core/model/room/Room.h"
#include "core/platform/IAppDataDirectory.h"
#include "core/platform/IAudioDecoder.h"
#include "core/platform/IBackgroundWork.h"
#include "core/platform/WorkStopScope.h"
#include "core/storage/GestureDryFileName.h"
#include "core/storage/IFileNameGenerator.h"
#include "core/storage/ImportRecord.h"
#include "core/storage/PendingImportFiles.h"
#include "core/storage/Uuid.h"

namespace tk::qel::core {

namespace {

// The sample faults this process has told, by room and what was found: a
// room opened again with the same faults is not told of them again. Message
// thread only, as every load is.
std::set<std::string>& toldSampleFaults() {
    static std::set<std::string> told;
    return told;
}

} // namespace

// The sample check is kept only together with a value to tell its findings through; with either
// one missing, samples are not checked at all. The room and the in-use value are held by reference
// and must outlive the loader.
RoomLoader::RoomLoader(std::unique_ptr<IAppDataDirectory> directory,
                       std::unique_ptr<IAudioDecoder> decoder, Room& room,
                       const IValue<bool>& roomInUse, const IModelFactory& factory,
                       std::unique_ptr<IAudioTrimmer> trimmer, IBackgroundWork* background,
                       GestureLoadStates* loadStates, std::unique_ptr<ISoundFileCheck> sampleCheck,
                       IValue<std::string>* sampleFault)
    : directory_(std::move(directory))
    , fileNames_(factory.createFileNameGenerator())
    , decoder_(std::move(decoder))
    , trimmer_(std::move(trimmer))
    , sampleCheck_(sampleCheck != nullptr && sampleFault != nullptr ? std::move(sampleCheck)
                                                                    : nullptr)
    , sampleFault_(sampleFault)
    , room_(room)
    , roomInUse_(roomInUse)
    , background_(background)
    , loadStates_(loadStates) {}

RoomLoader::~RoomLoader() = default;

void RoomLoader::load(const std::string& uuid) {
    if (!isCanonicalUuid(uuid))
        return;
    const auto text = directory_->readFile(uuid, "room.json");
    // An unreadable or refused text ends the load here, before the identifier changes or a file is
    // removed.
    if (!text || !room_.fromJson(*text))
        return;
    // What the room was opened from: a later save tells a change made
    // outside QEL from this.
    directory_->recordFileContent(uuid, "room.json", *text);
    // Set before the clips are loaded, since their completions compare this identifier with the
    // one they were started for.
    room_.getUuidValue().set(uuid);
    // Clears the message of an earlier load. It must come before loadDryClips(), which without
    // background work may already set a new one.
    if (sampleFault_ != nullptr)
        sampleFault_->set("");
    // While another instance holds the room, its temporary and pending files may still be in use
    // there, so nothing is removed.
    if (!roomInUse_.get()) {
        directory_->removeStaleTemporaryFiles(uuid);
        deleteImportLeftovers(uuid);
    }
    loadDryClips(uuid);
    if (!roomInUse_.get())
        deleteOrphanRenders(uuid);
}

void RoomLoader::loadDryClips(const std::string& uuid) {
    // Raising the count makes the completions of earlier loads drop their results, even when the
    // same room is opened again.
    const int generation = ++*generation_;
    auto report = std::make_shared<LoadReport>();
    report->uuid = uuid;
    // All expected results are counted before the first read; counting along the way would let the
    // report be told after the first gesture when reads run in place.
    for (const auto& gesture : room_.getGestures())
        if (!gesture->getSoundfileValue().get().empty())
            ++report->pending;
    // By index: a listener of a clip may not change the list, but the loop
    // must not rely on that.
    for (std::size_t i = 0; i < room_.getNumGesture(); ++i) {
        Gesture& gesture = room_.getGesture(i);
        if (gesture.getSoundfileValue().get().empty())
            continue;
        const DryRead read = dryReadOf(uuid, gesture);
        if (background_ == nullptr) {
            DryResult result = readDry(read, *decoder_, trimmer_.get(), sampleCheck_.get());
            addToReport(*report, &gesture, result);
            if (result.clip)
                gesture.setAudioCache(makeSharedAudioClip(std::move(result.clip)));
            continue;
        }
        if (loadStates_ != nullptr)
            loadStates_->set(&gesture, 0.0f);
        auto result = std::make_shared<DryResult>();
        // A weak pointer to the counter also tells whether the loader still exists, so the
        // completion can test that before it touches any member.
        const std::weak_ptr<int> loads = generation_;
        // By identity: a gesture made later where this one was is another.
        const std::uint64_t target = gesture.getIdentity();
        const std::string soundfile = gesture.getSoundfileValue().get();
        // The job gets copies and shared pointers, never the loader or the gesture, so it can
        // outlast both. Its result reaches the completion through the shared DryResult.
        background_->post(
            [result, read, decoder = decoder_, trimmer = trimmer_, check = sampleCheck_] {
                *result = readDry(read, *decoder, trimmer.get(), check.get());
                // A clip missing after a stop request says nothing about the files, so it must not
                // be reported as a fault. A clip that was finished anyway is still used.
                result->stopped = !result->clip && isWorkStopRequested();
            },
            [this, result, loads, generation, target, uuid, soundfile, report,
             dryName = read.dryName] {
                // Dropped when the loader is gone, another load came, or the
                // gesture or its sound changed meanwhile.
                const auto live = loads.lock();
                if (!live)
                    return;
                // Cleared before the checks below, so that a stopped or outdated job does not
                // leave its gesture shown as loading.
                if (loadStates_ != nullptr)
                    loadStates_->set(target, std::nullopt);
                if (result->stopped)
                    return;
                // These early returns do not count the report down, so a load that was stopped or
                // replaced never tells its faults.
                if (*live != generation || room_.getUuidValue().get() != uuid)
                    return;
                // The dry file name is worked out again from the gesture as it is now; if it
                // differs from the one read, the clip no longer fits the gesture.
                for (const auto& candidate : room_.getGestures())
                    if (candidate->getIdentity() == target &&
                        candidate->getSoundfileValue().get() == soundfile &&
                        gestureDryFileName(*fileNames_, *candidate) == dryName) {
                        addToReport(*report, candidate.get(), *result);
                        if (result->clip)
                            candidate->setAudioCache(makeSharedAudioClip(std::move(result->clip)));
                        return;
                    }
                // The gesture is gone or changed: its fault is left out, but the result still
                // counts, or the report would wait for it forever.
                addToReport(*report, nullptr, *result);
            });
    }
}

// Records one result and tells the report when it was the last. An empty refusal means that no
// fault was found; a null gesture only counts down.
void RoomLoader::addToReport(LoadReport& report, const Gesture* gesture, const DryResult& result) {
    if (gesture != nullptr && !result.sampleRefusal.empty()) {
        const bool plays = result.clip.has_value();
        // Only the first fault is worded in full; later ones just raise the number that tell()
        // turns into a closing sentence.
        if (report.faulty++ == 0)
            report.first = plays ? "The sample of " + describeGesture(*gesture) +
                                       " could not be read: " + result.sampleRefusal +
                                       ". It plays from its dry file, with its trim."
                                 : "Neither the sample nor the dry file of " +
                                       describeGesture(*gesture) +
                                       " could be read (the sample: " + result.sampleRefusal +
                                       "): it is silent.";
        // The key takes in the file, the reason and the outcome, so a change in one of them makes
        // the fault new and it is told again.
        report.key += gesture->getSoundfileValue().get() + '\n' + result.sampleRefusal + '\n' +
                      (plays ? "plays" : "silent") + '\n';
    }
    if (report.pending > 0 && --report.pending == 0)
        tell(report);
}

void RoomLoader::tell(const LoadReport& report) {
    // The insertion comes last in this test, so a report is remembered as told only when it really
    // is about to be.
    if (sampleFault_ == nullptr || report.faulty == 0 ||
        !toldSampleFaults().insert(report.uuid + '\n' + report.key).second)
        return;
    std::string others;
    // The first fault is already in the message, so the rest number one less: with faulty at 4 the
    // text says 3 other gestures.
    if (report.faulty == 2)
        others = " One other gesture has a sample that could not be read.";
    else if (report.faulty > 2)
        others = " " + std::to_string(report.faulty - 1) +
                 " other gestures have a sample that could not be read.";
    sampleFault_->set(report.first + others);
}

// Copies out of the gesture and the room all that readDry() needs, so the job does not read the
// model while it may be changing. An empty samplePath means that the dry file may not be made
// again.
RoomLoader::DryRead RoomLoader::dryReadOf(const std::string& uuid, const Gesture& gesture) const {
    DryRead read;
    read.dryName = gestureDryFileName(*fileNames_, gesture);
    read.dryPath = directory_->getDryFilePath(uuid, read.dryName);
    if (sampleCheck_ != nullptr)
        read.checkedSamplePath =
            directory_->getSampleFilePath(uuid, gesture.getSoundfileValue().get());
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

// Checks the sample, decodes the dry file and, if that fails, trims the sample into a new dry file
// and decodes once more. It uses only its arguments, as it may run while the loader is being
// destroyed.
RoomLoader::DryResult RoomLoader::readDry(const DryRead& read, IAudioDecoder& decoder,
                                          IAudioTrimmer* trimmer, ISoundFileCheck* sampleCheck) {
    DryResult result;
    if (sampleCheck != nullptr)
        result.sampleRefusal = sampleCheck->refusalOf(read.checkedSamplePath);
    result.clip = decoder.decode(read.dryPath);
    // A refused sample is not trimmed, so the result stays without a clip and the gesture is
    // reported as silent.
    if (result.clip || !result.sampleRefusal.empty() || trimmer == nullptr ||
        read.samplePath.empty() ||
        !trimmer->trim(read.samplePath, read.dryPath, read.trimStart, read.trimEnd, read.fadeIn,
                       read.fadeOut))
        return result;
    result.clip = decoder.decode(read.dryPath);
    return result;
}

// Removes what an interrupted import left behind. The room must already hold the new room.json,
// because its gestures decide which dry files stay.
void RoomLoader::deleteImportLeftovers(const std::string& uuid) {
    const std::vector<std::string> samples = directory_->listSampleFiles(uuid);
    const std::vector<std::string> dryFiles = directory_->listDryFiles(uuid);
    // A pending name alone is not enough: an import of this process may be writing that file right
    // now.
    const auto isLeftover = [&uuid](const std::string& name) {
        return isPendingImportName(name) && !isFileInFlight(uuid, name);
    };
    const bool leftovers = std::any_of(samples.begin(), samples.end(), isLeftover) ||
                           std::any_of(dryFiles.begin(), dryFiles.end(), isLeftover);
    const auto record = readImportRecord(*directory_, uuid);
    // A record calls for work even without pending files, as an import may have renamed its files
    // before it ended.
    if (!leftovers && !record)
        return;
    // The copies kept aside are read only now that there is something to
    // remove. A name is compared as the room uses it (the texts parsed), not
    // as a text happens to spell it.
    const KeptSampleNames kept = samplesNamedInRoomFolder(*directory_, room_, uuid);
    // A pending-looking dry file is still the room's when one of its
    // gestures (as room.json just gave them) takes it.
    std::set<std::string> keptDry;
    for (const auto& gesture : room_.getGestures())
        if (!gesture->getSoundfileValue().get().empty())
            keptDry.insert(gestureDryFileName(*fileNames_, *gesture));
    for (const std::string& name : samples)
        if (isLeftover(name) && !kept.keeps(name))
            directory_->deleteSampleFile(uuid, name);
    for (const std::string& name : dryFiles)
        if (isLeftover(name) && keptDry.count(name) == 0)
            directory_->deleteDryFile(uuid, name);
    // Settled with the same kept names as the loop above, so a sample that some text in the folder
    // still names is treated alike in both.
    if (record)
        settleImportRecord(*directory_, uuid, *record, kept);
}

// Works out the render name each sounding gesture would have now and deletes every other listed
// render. The names depend on the room as well as the gesture, so this must run after the room is
// filled; a room without sounds loses all its renders.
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
