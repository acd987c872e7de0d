#pragma once

#include <string>

namespace tk::qel::core {

// Opens a room folder into the open room. [message thread]
class IRoomLoader {
public:
    virtual ~IRoomLoader() = default;
    // Nothing changes unless the identifier is valid and the folder's
    // room.json exists and parses.
    virtual void load(const std::string& uuid) = 0;
};

} // namespace tk::qel::core
