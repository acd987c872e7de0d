#pragma once

#include <string>

namespace tk::qel::core {

// A text label. [message thread]
class ILabel {
public:
    virtual ~ILabel() = default;
    // Shows the text unchanged, in one line.
    virtual void setText(const std::string& text) = 0;
};

} // namespace tk::qel::core
