/*
 * Answers whether a room name is in use and finds an unused one, both by collecting the
 * catalogue's current names into a set that lasts for that one call.
 */
#include "core/storage/RoomNameRegistry.h"

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "core/storage/IRoomCatalog.h"

namespace tk::qel::core {
namespace {

std::set<std::string> takenNames(const IRoomCatalog& catalog,
                                 const std::optional<std::string>& exceptUuid) {
    std::set<std::string> names;
    for (const RoomEntry& entry : catalog.list()) {
        // An empty exceptUuid equals no entry's uuid, so nothing is left out then.
        if (entry.uuid != exceptUuid)
            names.insert(entry.name);
    }
    return names;
}

// `base` without a trailing " (digits)", or `base` itself.
std::string stemOf(const std::string& base) {
    if (base.size() < 4 || base.back() != ')')
        return base;
    const std::size_t open = base.rfind(" (");
    if (open == std::string::npos)
        return base;
    // For "Studio (2)", open is 6 and the size 10, so this takes 1 character from index 8: "2".
    const std::string number = base.substr(open + 2, base.size() - open - 3);
    // Empty brackets don't count as a number, so "Studio ()" stays whole.
    const bool allDigits = !number.empty() && std::all_of(number.begin(), number.end(), [](char c) {
        return c >= '0' && c <= '9';
    });
    return allDigits ? base.substr(0, open) : base;
}

} // namespace

RoomNameRegistry::RoomNameRegistry(std::unique_ptr<IRoomCatalog> catalog)
    : catalog_(std::move(catalog)) {}

RoomNameRegistry::~RoomNameRegistry() = default;

bool RoomNameRegistry::isTaken(const std::string& name,
                               const std::optional<std::string>& exceptUuid) const {
    return takenNames(*catalog_, exceptUuid).count(name) != 0;
}

std::string RoomNameRegistry::makeFreeName(const std::string& base) const {
    const std::set<std::string> taken = takenNames(*catalog_, std::nullopt);
    if (taken.count(base) == 0)
        return base;
    const std::string stem = stemOf(base);
    // Counting starts at 2 whatever number was stripped, so a taken "Studio (5)" gives "Studio
    // (2)" if that is free.
    for (unsigned long long n = 2;; ++n) {
        std::string candidate = stem + " (" + std::to_string(n) + ")";
        if (taken.count(candidate) == 0)
            return candidate;
    }
}

} // namespace tk::qel::core
