#include "core/storage/RoomSaver.h"

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "core/factory/IModelFactory.h"
#include "core/model/gesture/Gesture.h"
#include "core/model/room/Room.h"
#include "core/platform/IAppDataDirectory.h"
#include "core/storage/GestureDryFileName.h"
#include "core/storage/IFileNameGenerator.h"
#include "core/storage/ImportRecord.h"
#include "core/storage/PendingImportFiles.h"
#include "core/storage/RoomBackupName.h"
#include "core/storage/RoomFileLimits.h"
#include "core/storage/WriteFaultDescription.h"

namespace tk::qel::core {

namespace {

constexpr const char* kRoomFileName = "room.json";

} // namespace

RoomSaver::RoomSaver(std::unique_ptr<IAppDataDirectory> directory, Room& room,
                     const IValue<bool>& roomInUse, const IModelFactory& factory,
                     IValue<std::string>* saveFault, IValue<std::string>* keptAside)
    : directory_(std::move(directory))
    , fileNames_(factory.createFileNameGenerator())
    , room_(room)
    , roomInUse_(roomInUse)
    , saveFault_(saveFault)
    , keptAside_(keptAside) {
    seenUuid_ = room_.getUuidValue().get();
    seenSamples_ = namedSamples();
}

RoomSaver::~RoomSaver() = default;

std::set<std::string> RoomSaver::namedSamples() const {
    std::set<std::string> samples;
    for (const Sample& sample : room_.getSamples())
        samples.insert(sample.uuid);
    for (const auto& gesture : room_.getGestures())
        if (!gesture->getSoundfileValue().get().empty())
            samples.insert(gesture->getSoundfileValue().get());
    return samples;
}

bool RoomSaver::save() {
    const auto uuid = room_.getUuidValue().get();
    if (uuid != seenUuid_) {
        // A room met for the first time: what its room.json on disk names
        // counts as seen, so that a gesture deleted before this first save
        // takes its sample along.
        seenUuid_ = uuid;
        seenSamples_ = namedSamples();
        if (uuid)
            if (const auto text = directory_->readFile(*uuid, kRoomFileName))
                if (const auto names = room_.sampleNamesIn(*text))
                    seenSamples_.insert(names->begin(), names->end());
    }
    if (!uuid || roomInUse_.get())
        return false;
    const std::uint64_t revision = room_.getRevision();
    // Recorded before the write that lets them go: a process that ends
    // between that write and their removal leaves them to the record, which
    // the room's next opening settles.
    const std::vector<std::string> released = releasedSamples(*uuid);
    recordReleasedSamples(*directory_, *uuid, released);
    const auto failure = write(*uuid);
    if (saveFault_ != nullptr) {
        saveFault_->set(failure ? "Room \"" + room_.getNameValue().get() +
                                      "\" was not saved: " + *failure +
                                      ". Its last saved state stays on disk and your edits stay "
                                      "open here; QEL tries again by itself every few seconds."
                                : std::string());
    }
    if (failure)
        return false;
    room_.markSaved(revision);
    deleteUnnamedFiles(*uuid, released);
    // The imports this room.json took are kept now; one it does not name
    // (a sound replaced before any save) goes.
    if (const auto record = readImportRecord(*directory_, *uuid))
        settleImportRecord(*directory_, *uuid, *record,
                           samplesNamedInRoomFolder(*directory_, room_, *uuid));
    seenSamples_.merge(namedSamples());
    return true;
}

std::optional<std::string> RoomSaver::write(const std::string& uuid) {
    const std::string text = room_.toJson();
    if (text.size() > kMaxRoomJsonBytes)
        return "the room is larger than QEL can read back";
    const auto existing = directory_->readFile(uuid, kRoomFileName);
    std::optional<std::string> copy;
    if (checkedUuid_ != uuid) {
        if (auto refusal = refusalToReplace(uuid, existing, copy))
            return refusal;
        checkedUuid_ = uuid;
    }
    if (existing && !directory_->isRecordedFileContent(uuid, kRoomFileName, *existing)) {
        if (!copy)
            copy = copyAside(uuid);
        if (!copy)
            return "its room.json was changed outside QEL and could not be copied aside before "
                   "being replaced (" +
                   describeWriteFault(directory_->getWriteFault(), "the copy") + ")";
        // Kept once: a write that fails now is retried over the version
        // just kept, not copied again.
        directory_->recordFileContent(uuid, kRoomFileName, *existing);
        tellKeptAside(*copy);
    }
    // A folder that vanished while the room was open is made again.
    if (!directory_->createSubdirectory(uuid))
        return "its folder could not be made again";
    if (!directory_->writeFile(uuid, kRoomFileName, text))
        return describeWriteFault(directory_->getWriteFault(), "its room.json");
    return std::nullopt;
}

std::optional<std::string> RoomSaver::refusalToReplace(const std::string& uuid,
                                                       const std::optional<std::string>& existing,
                                                       std::optional<std::string>& copy) {
    if (!existing)
        return std::nullopt;
    switch (room_.checkJson(*existing)) {
    case RoomJsonCondition::Intact:
        return std::nullopt;
    case RoomJsonCondition::Repaired:
        copy = copyAside(uuid);
        if (copy)
            return std::nullopt;
        return "its room.json, read with repairs, could not be copied aside before being replaced";
    case RoomJsonCondition::Unreadable:
        break;
    }
    return "its room.json on disk does not read as a room and is left as it is";
}

std::optional<std::string> RoomSaver::copyAside(const std::string& uuid) {
    // Beyond the last copy the save fails rather than search on.
    for (int number = 1; number <= kMaxRoomBackups; ++number) {
        const std::string name = roomBackupName(number);
        if (directory_->readFile(uuid, name))
            continue;
        if (directory_->copyFileAside(uuid, kRoomFileName, name))
            return name;
        return std::nullopt;
    }
    return std::nullopt;
}

void RoomSaver::tellKeptAside(const std::string& copy) {
    if (keptAside_ == nullptr)
        return;
    // Cleared first, so that a text that repeats (another room of the same
    // name, the same copy name in another room) is told again.
    keptAside_->set("");
    keptAside_->set("The room.json of room \"" + room_.getNameValue().get() +
                    "\" was changed outside QEL. That version is kept as " + copy +
                    " in the room's folder, and the room as it is open here replaces it.");
}

std::vector<std::string> RoomSaver::releasedSamples(const std::string& uuid) const {
    // A sample is the user's sound: only one this room named while this saver
    // watched it goes; a file the user put into "samples", or one only a
    // copied-aside original names, is never touched.
    const std::set<std::string> samples = namedSamples();
    std::vector<std::string> released;
    for (const std::string& file : directory_->listSampleFiles(uuid))
        if (samples.count(file) == 0 && seenSamples_.count(file) != 0)
            released.push_back(file);
    return released;
}

void RoomSaver::deleteUnnamedFiles(const std::string& uuid,
                                   const std::vector<std::string>& released) {
    std::set<std::string> dryFiles;
    for (const auto& gesture : room_.getGestures())
        if (!gesture->getSoundfileValue().get().empty())
            dryFiles.insert(gestureDryFileName(*fileNames_, *gesture));
    for (const std::string& file : released)
        directory_->deleteSampleFile(uuid, file);
    // Dry files are made again from their sample whenever missing. A dry
    // file an import or a trim is still writing is its own.
    for (const std::string& file : directory_->listDryFiles(uuid))
        if (dryFiles.count(file) == 0 && !isFileInFlight(uuid, file))
            directory_->deleteDryFile(uuid, file);
}

} // namespace tk::qel::core
