/*
 * Builds and recognises pending names by their prefix alone, and keeps a process-wide count of the
 * files being written. A writer notes a file before starting and forgets it once when done, while
 * clean-up code asks in between.
 */
#include "core/storage/PendingImportFiles.h"

#include <cstring>
#include <map>
#include <mutex>
#include <utility>

namespace tk::qel::core {

namespace {

// Two jobs may write one name (two trims of twins to the same excerpt):
// counted, so that the first to end does not unmark the other.
struct FilesInFlightRegistry {
    std::mutex mutex;
    std::map<std::pair<std::string, std::string>, int> inFlight;
};

// Built at the first call, which the language makes safe when several threads arrive together.
FilesInFlightRegistry& filesInFlightRegistry() {
    static FilesInFlightRegistry registry;
    return registry;
}

} // namespace

std::string pendingImportName(const std::string& finalName) {
    return kPendingImportPrefix + finalName;
}

bool isPendingImportName(const std::string& name) {
    // A name that is the bare prefix is not pending, since no final name follows it.
    const std::size_t length = std::strlen(kPendingImportPrefix);
    return name.size() > length && name.compare(0, length, kPendingImportPrefix) == 0;
}

void noteFileInFlight(const std::string& roomUuid, const std::string& name) {
    FilesInFlightRegistry& registry = filesInFlightRegistry();
    const std::lock_guard<std::mutex> lock(registry.mutex);
    // A name not yet in the map starts at zero, so the first note makes it 1.
    ++registry.inFlight[{roomUuid, name}];
}

void forgetFileInFlight(const std::string& roomUuid, const std::string& name) {
    FilesInFlightRegistry& registry = filesInFlightRegistry();
    const std::lock_guard<std::mutex> lock(registry.mutex);
    const auto it = registry.inFlight.find({roomUuid, name});
    // After two notes the count goes 2, 1, 0 and only the second call erases. The entry must go at
    // zero because isFileInFlight() tests for its presence, not its count. Forgetting an unknown
    // name does nothing.
    if (it != registry.inFlight.end() && --it->second <= 0)
        registry.inFlight.erase(it);
}

bool isFileInFlight(const std::string& roomUuid, const std::string& name) {
    FilesInFlightRegistry& registry = filesInFlightRegistry();
    const std::lock_guard<std::mutex> lock(registry.mutex);
    return registry.inFlight.count({roomUuid, name}) != 0;
}

} // namespace tk::qel::core
