#pragma once

#include <string>

namespace tk::qel::core {

// Tells whether a sound file would be read, and if not why, without keeping
// its sound. Synchronous, on the caller's thread; any thread.
class ISoundFileCheck {
public:
    virtual ~ISoundFileCheck() = default;
    // Empty when the file reads; otherwise the cause, as a phrase completing
    // "... could not be read: " (e.g. "it is longer than 10 minutes").
    virtual std::string refusalOf(const std::string& path) = 0;
};

} // namespace tk::qel::core
