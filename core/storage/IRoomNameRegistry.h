#pragma once

#include <optional>
#include <string>

namespace tk::qel::core {

// Keeps room names unique across the rooms on disk. [message thread]
class IRoomNameRegistry {
public:
    virtual ~IRoomNameRegistry() = default;
    // True when a listed room other than the one whose identifier is
    // `exceptUuid` has exactly this name.
    virtual bool isTaken(const std::string& name,
                         const std::optional<std::string>& exceptUuid) const = 0;
    // `base` when no room has it, otherwise the first free "stem (n)" for
    // n = 2, 3, ..., where the stem is `base` without a trailing " (digits)".
    virtual std::string makeFreeName(const std::string& base) const = 0;
};

} // namespace tk::qel::core
