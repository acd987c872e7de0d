#pragma once

#include <string>

namespace tk::qel::core {

// An element drawn in a colour. [message thread]
class IColorable {
public:
    virtual ~IColorable() = default;
    // Eight hexadecimal digits, alpha first (AARRGGBB).
    virtual void setColor(const std::string& color) = 0;
};

} // namespace tk::qel::core
