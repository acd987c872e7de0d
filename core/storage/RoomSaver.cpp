#include "core/storage/RoomSaver.h"

#include <cstdint>
#include <set>
#include <utility>

#include "core/factory/IModelFactory.h"
#include "core/model/Gesture.h"
#include "core/model/Room.h"
#include "core/platform/IAppDataDirectory.h"
#include "core/storage/GestureDryFileName.h"
#include "core/storage/IFileNameGenerator.h"
#include "core/storage/RoomFileLimits.h"

namespace tk::qel::core {

namespace {

constexpr const char* kRoomFileName = "room.json";
constexpr const char* kBackupName = "room.json.bak";
// Beyond this many copies of one room something else is wrong; the save
// fails rather than search on.
constexpr int kMaxBackups = 1000;

} // namespace

RoomSaver::RoomSaver(std::unique_ptr<IAppDataDirectory> directory, Room& room,
                     const IValue<bool>& roomInUse, const IModelFactory& factory,
                     IValue<std::string>* saveFault)
    : directory_(std::move(directory))
    , fileNames_(factory.createFileNameGenerator())
    , room_(room)
    , roomInUse_(roomInUse)
    , saveFault_(saveFault) {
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
    const auto failure = write(*uuid);
    if (saveFault_ != nullptr) {
        saveFault_->set(failure ? "Room \"" + room_.getNameValue().get() +
                                      "\" was not saved: " + *failure +
                                      ". Its last saved state stays on disk and your edits stay "
                                      "open here; QEL saves again after your next change."
                                : std::string());
    }
    if (failure)
        return false;
    room_.markSaved(revision);
    deleteUnnamedFiles(*uuid);
    seenSamples_.merge(namedSamples());
    return true;
}

std::optional<std::string> RoomSaver::write(const std::string& uuid) {
    const std::string text = room_.toJson();
    if (text.size() > kMaxRoomJsonBytes)
        return "the room is larger than QEL can read back";
    if (checkedUuid_ != uuid) {
        if (auto refusal = refusalToReplaceFileOf(uuid))
            return refusal;
        checkedUuid_ = uuid;
    }
    // A folder that vanished while the room was open is made again.
    if (!directory_->createSubdirectory(uuid) || !directory_->writeFile(uuid, kRoomFileName, text))
        return "room.json could not be written (the disk may be full, or the file or its "
               "folder read-only)";
    return std::nullopt;
}

std::optional<std::string> RoomSaver::refusalToReplaceFileOf(const std::string& uuid) {
    const auto existing = directory_->readFile(uuid, kRoomFileName);
    if (!existing)
        return std::nullopt;
    switch (room_.checkJson(*existing)) {
    case RoomJsonCondition::Intact:
        return std::nullopt;
    case RoomJsonCondition::Repaired:
        if (copyAside(uuid))
            return std::nullopt;
        return "its room.json, read with repairs, could not be copied aside before being replaced";
    case RoomJsonCondition::Unreadable:
        break;
    }
    return "its room.json on disk does not read as a room and is left as it is";
}

bool RoomSaver::copyAside(const std::string& uuid) {
    for (int number = 1; number <= kMaxBackups; ++number) {
        const std::string name =
            number == 1 ? std::string(kBackupName) : kBackupName + std::to_string(number);
        if (directory_->readFile(uuid, name))
            continue;
        return directory_->copyFileAside(uuid, kRoomFileName, name);
    }
    return false;
}

void RoomSaver::deleteUnnamedFiles(const std::string& uuid) {
    std::set<std::string> samples;
    std::set<std::string> dryFiles;
    for (const Sample& sample : room_.getSamples())
        samples.insert(sample.uuid);
    for (const auto& gesture : room_.getGestures()) {
        const std::string soundfile = gesture->getSoundfileValue().get();
        if (soundfile.empty())
            continue;
        samples.insert(soundfile);
        dryFiles.insert(gestureDryFileName(*fileNames_, *gesture));
    }
    // A sample is the user's sound: only one this room named while this saver
    // watched it goes; a file the user put into "samples", or one only a
    // copied-aside original names, is never touched. Dry files are made again
    // from their sample whenever missing.
    for (const std::string& file : directory_->listSampleFiles(uuid))
        if (samples.count(file) == 0 && seenSamples_.count(file) != 0)
            directory_->deleteSampleFile(uuid, file);
    for (const std::string& file : directory_->listDryFiles(uuid))
        if (dryFiles.count(file) == 0)
            directory_->deleteDryFile(uuid, file);
}

} // namespace tk::qel::core
