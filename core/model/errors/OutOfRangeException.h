#pragma once

#include <stdexcept>
#include <string>

namespace tk::qel::core {

// An index or size outside what an object was built for: a programming error,
// never a consequence of user input. Each raiser passes its own fixed message.
class OutOfRangeException : public std::out_of_range {
public:
    explicit OutOfRangeException(const std::string& message)
        : std::out_of_range(message) {}
};

} // namespace tk::qel::core
