#include "core/storage/ImportRecord.h"

#include <cstddef>
#include <utility>
#include <vector>

#include "core/model/room/Room.h"
#include "core/platform/IAppDataDirectory.h"
#include "core/storage/PlainFileName.h"
#include "core/storage/RoomBackupName.h"

namespace tk::qel::core {

namespace {

struct RecordedImport {
    std::string sample;
    std::string dry;
};

// The record's entries; a line that is not two plain names is skipped. The
// writer stores line breaks as CR LF.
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
        if (slash == std::string::npos)
            continue;
        RecordedImport entry{line.substr(0, slash), line.substr(slash + 1)};
        if (isPlainFileName(entry.sample) && isPlainFileName(entry.dry))
            entries.push_back(std::move(entry));
    }
    return entries;
}

std::string recordText(const std::vector<RecordedImport>& entries) {
    std::string text;
    for (const RecordedImport& entry : entries)
        text += entry.sample + '/' + entry.dry + '\n';
    return text;
}

} // namespace

bool recordImportedFiles(IAppDataDirectory& directory, const std::string& roomUuid,
                         const std::string& sampleName, const std::string& dryName) {
    if (!isPlainFileName(sampleName) || !isPlainFileName(dryName))
        return false;
    std::vector<RecordedImport> entries;
    if (const auto text = directory.readFile(roomUuid, kImportRecordName))
        entries = parseRecord(*text);
    entries.push_back({sampleName, dryName});
    return directory.writeFile(roomUuid, kImportRecordName, recordText(entries));
}

std::optional<std::set<std::string>> samplesNamedInRoomFolder(IAppDataDirectory& directory,
                                                              const Room& room,
                                                              const std::string& roomUuid) {
    std::set<std::string> named;
    const auto add = [&named, &room](const std::string& text) {
        const auto names = room.sampleNamesIn(text);
        if (!names)
            return false;
        named.insert(names->begin(), names->end());
        return true;
    };
    if (const auto text = directory.readFile(roomUuid, "room.json"))
        if (!add(*text))
            return std::nullopt;
    // Every number is looked at: a copy the user deleted leaves a gap, and
    // the saver fills the first free name.
    for (int number = 1; number <= kMaxRoomBackups; ++number)
        if (const auto text = directory.readFile(roomUuid, roomBackupName(number)))
            if (!add(*text))
                return std::nullopt;
    return named;
}

void settleImportRecord(IAppDataDirectory& directory, const std::string& roomUuid,
                        const std::string& record,
                        const std::optional<std::set<std::string>>& kept) {
    if (!kept)
        return;
    std::vector<RecordedImport> unsettled;
    for (const RecordedImport& entry : parseRecord(record)) {
        if (kept->count(entry.sample) != 0)
            continue;
        // The dry file first: a sample left without one is still a sound.
        if (!directory.deleteDryFile(roomUuid, entry.dry) ||
            !directory.deleteSampleFile(roomUuid, entry.sample))
            unsettled.push_back(entry);
    }
    if (unsettled.empty())
        directory.deleteFile(roomUuid, kImportRecordName);
    else
        directory.writeFile(roomUuid, kImportRecordName, recordText(unsettled));
}

} // namespace tk::qel::core
