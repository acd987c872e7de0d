#pragma once

namespace tk::qel::core {

// Writes the open room back to its folder. [message thread]
class IRoomSaver {
public:
    virtual ~IRoomSaver() = default;
    // True when room.json was written.
    virtual bool save() = 0;
};

} // namespace tk::qel::core
