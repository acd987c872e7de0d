#pragma once

#include <stdexcept>
#include <string>

namespace tk::qel::core {

// An AudioClip was asked to hold channels or a rate that break its invariants.
class InvalidAudioClipException : public std::invalid_argument {
public:
    explicit InvalidAudioClipException(const std::string& message)
        : std::invalid_argument(message) {}
};

} // namespace tk::qel::core
