#include "core/storage/ImportRecord.h"

#include <algorithm>
#include <set>
#include <utility>

#include "core/model/room/Room.h"
#include "core/platform/IAppDataDirectory.h"
#include "core/storage/ImportedFileNames.h"
#include "core/storage/RoomBackupName.h"

namespace tk::qel::core {

namespace {

struct RecordedImport {
    std::string sample;
    // Empty for a sample recorded without a dry file.
    std::string dry;
};

bool isRecordable(const RecordedImport& entry) {
    return isStoredSampleName(entry.sample) && (entry.dry.empty() || isDryFileName(entry.dry));
}

// The record's entries; a line that is not of the forms an import gives is
// skipped. The writer stores line breaks as CR LF.
std::vector<RecordedImport> parseRecord(const std::string& text) {
    std::vector<RecordedImport> entries;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::size_t slash = line.find('/');
        RecordedImport entry{line.substr(0, slash),
                             slash == std::string::npos ? std::string() : line.substr(slash + 1)};
        if (isRecordable(entry) && (slash == std::string::npos || !entry.dry.empty()))
            entries.push_back(std::move(entry));
    }
    return entries;
}

std::string recordText(const std::vector<RecordedImport>& entries) {
    std::string text;
    for (const RecordedImport& entry : entries)
        text += entry.dry.empty() ? entry.sample + '\n' : entry.sample + '/' + entry.dry + '\n';
    return text;
}

// The entries of the record on disk; none of a record longer than QEL writes.
std::vector<RecordedImport> recordedEntries(IAppDataDirectory& directory,
                                            const std::string& roomUuid) {
    const auto text = readImportRecord(directory, roomUuid);
    if (!text || text->size() > kMaxImportRecordBytes)
        return {};
    return parseRecord(*text);
}

// Writes the record with `added` behind what it holds.
bool addToRecord(IAppDataDirectory& directory, const std::string& roomUuid,
                 const std::vector<RecordedImport>& added) {
    std::vector<RecordedImport> entries = recordedEntries(directory, roomUuid);
    // A save retried after a failure adds its samples once.
    for (const RecordedImport& entry : added)
        if (std::none_of(entries.begin(), entries.end(), [&entry](const RecordedImport& held) {
                return held.sample == entry.sample && held.dry == entry.dry;
            }))
            entries.push_back(entry);
    if (entries.size() > kMaxImportRecordEntries)
        return false;
    return directory.writeFile(roomUuid, kImportRecordName, recordText(entries));
}

} // namespace

bool recordImportedFiles(IAppDataDirectory& directory, const std::string& roomUuid,
                         const std::string& sampleName, const std::string& dryName) {
    const RecordedImport entry{sampleName, dryName};
    if (dryName.empty() || !isRecordable(entry))
        return false;
    return addToRecord(directory, roomUuid, {entry});
}

bool recordReleasedSamples(IAppDataDirectory& directory, const std::string& roomUuid,
                           const std::vector<std::string>& sampleNames) {
    std::vector<RecordedImport> added;
    for (const std::string& name : sampleNames)
        if (isStoredSampleName(name))
            added.push_back({name, {}});
    return added.empty() || addToRecord(directory, roomUuid, added);
}

std::optional<std::string> readImportRecord(IAppDataDirectory& directory,
                                            const std::string& roomUuid) {
    return directory.readFileStart(roomUuid, kImportRecordName, kMaxImportRecordBytes + 1);
}

KeptSampleNames samplesNamedInRoomFolder(IAppDataDirectory& directory, const Room& room,
                                         const std::string& roomUuid) {
    KeptSampleNames kept;
    const auto add = [&kept, &room](const std::string& text) {
        if (const auto names = room.sampleNamesIn(text))
            kept.addNames(*names);
        else
            kept.addUnreadText(text);
    };
    if (const auto text = directory.readFile(roomUuid, "room.json"))
        add(*text);
    // Every number is looked at: a copy the user deleted leaves a gap, and
    // the saver fills the first free name.
    for (int number = 1; number <= kMaxRoomBackups; ++number)
        if (const auto text = directory.readFile(roomUuid, roomBackupName(number)))
            add(*text);
    return kept;
}

void settleImportRecord(IAppDataDirectory& directory, const std::string& roomUuid,
                        const std::string& record, const KeptSampleNames& kept) {
    if (record.size() > kMaxImportRecordBytes) {
        directory.deleteFile(roomUuid, kImportRecordName);
        return;
    }
    // Listed once: only a file that is there costs a removal, however many
    // entries name files that are gone.
    const std::vector<std::string> sampleList = directory.listSampleFiles(roomUuid);
    const std::vector<std::string> dryList = directory.listDryFiles(roomUuid);
    std::set<std::string> samples(sampleList.begin(), sampleList.end());
    std::set<std::string> dryFiles(dryList.begin(), dryList.end());
    std::vector<RecordedImport> unsettled;
    for (const RecordedImport& entry : parseRecord(record)) {
        if (kept.keeps(entry.sample))
            continue;
        // The dry file first: a sample left without one is still a sound.
        const bool dryGone =
            dryFiles.erase(entry.dry) == 0 || directory.deleteDryFile(roomUuid, entry.dry);
        if (!dryGone || (samples.erase(entry.sample) != 0 &&
                         !directory.deleteSampleFile(roomUuid, entry.sample)))
            unsettled.push_back(entry);
    }
    if (unsettled.empty())
        directory.deleteFile(roomUuid, kImportRecordName);
    else
        directory.writeFile(roomUuid, kImportRecordName, recordText(unsettled));
}

} // namespace tk::qel::core
