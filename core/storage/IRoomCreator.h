#pragma once

#include <string>

namespace tk::qel::core {

// Makes a new, empty room folder and opens it in place of the open room.
// [message thread]
class IRoomCreator {
public:
    virtual ~IRoomCreator() = default;
    // True when a new room was made and opened; on false the open room and
    // the folders are as they were.
    virtual bool create(const std::string& name) = 0;
};

} // namespace tk::qel::core
