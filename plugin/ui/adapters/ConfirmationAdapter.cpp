/*
 * Turns a presenter's notices and questions into calls on the panel, converting their UTF-8 text
 * to JUCE strings.
 */
#include "plugin/ui/adapters/ConfirmationAdapter.h"

#include "plugin/ui/adapters/NoticeAdapter.h"
#include "plugin/ui/adapters/Utf8.h"

namespace tk::qel {

void ConfirmationAdapter::notify(const std::string& title, const std::string& text,
                                 const std::string& button) {
    // A temporary is enough, since NoticeAdapter holds nothing but the panel reference.
    NoticeAdapter(panel_).notify(title, text, button);
}

void ConfirmationAdapter::withdraw(const std::string& title) {
    NoticeAdapter(panel_).withdraw(title);
}

void ConfirmationAdapter::confirm(const std::string& title, const std::string& text,
                                  const std::string& confirmLabel, const std::string& cancelLabel,
                                  std::function<void()> action) {
    // The panel keeps the action until confirmed; cancelling, or a newer question or notice, drops
    // it.
    panel_.ask(fromUtf8(title), fromUtf8(text), fromUtf8(confirmLabel), fromUtf8(cancelLabel),
               std::move(action));
}

} // namespace tk::qel
