#pragma once

#include <string>

namespace tk::qel::core {

// A modal message. [message thread]
class INotice {
public:
    virtual ~INotice() = default;
    // Shows the title and the text with one button labelled `button`, which
    // only closes the message. Returns at once.
    virtual void notify(const std::string& title, const std::string& text,
                        const std::string& button) = 0;
    // Takes down the notice of this title while it still shows (neither
    // closed by the user nor replaced by anything else): what it told is
    // over. Does nothing otherwise.
    virtual void withdraw(const std::string& title) = 0;
};

} // namespace tk::qel::core
