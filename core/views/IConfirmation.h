#pragma once

#include <functional>
#include <string>

#include "core/views/INotice.h"

namespace tk::qel::core {

// A question with a confirm and a cancel button, and a plain notice.
// [message thread]
class IConfirmation : public INotice {
public:
    // Asks the question and returns at once. The action runs once, on the
    // message thread, only if the user presses the confirm button; cancelling
    // runs nothing.
    virtual void confirm(const std::string& title, const std::string& text,
                         const std::string& confirmLabel, const std::string& cancelLabel,
                         std::function<void()> action) = 0;
};

} // namespace tk::qel::core
