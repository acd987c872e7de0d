#pragma once

#include <stdexcept>
#include <string>

namespace tk::qel::core {

// A player was requested for a gesture that no player is bound to.
class PlayerNotFoundException : public std::runtime_error {
public:
    explicit PlayerNotFoundException(const std::string& message)
        : std::runtime_error(message) {}
};

} // namespace tk::qel::core
