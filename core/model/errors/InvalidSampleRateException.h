#pragma once

#include <stdexcept>
#include <string>

namespace tk::qel::core {

// A sample-rate conversion was asked for with a rate that is not positive.
class InvalidSampleRateException : public std::invalid_argument {
public:
    explicit InvalidSampleRateException(const std::string& message)
        : std::invalid_argument(message) {}
};

} // namespace tk::qel::core
