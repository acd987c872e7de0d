/*
 * Shows and withdraws one-button notices on the panel; the title is what identifies a notice when
 * it is withdrawn.
 */
#include "plugin/ui/adapters/NoticeAdapter.h"

#include "plugin/ui/adapters/Utf8.h"

namespace tk::qel {

void NoticeAdapter::notify(const std::string& title, const std::string& text,
                           const std::string& button) {
    panel_.tell(fromUtf8(title), fromUtf8(text), fromUtf8(button));
}

void NoticeAdapter::withdraw(const std::string& title) {
    panel_.withdraw(fromUtf8(title));
}

} // namespace tk::qel
