#pragma once

#include "core/views/INotice.h"
#include "plugin/ui/adapters/Utf8.h"
#include "plugin/ui/trim/TrimComponent.h"

namespace tk::qel {

// The trim overlay's own notice panel as a presenter's notice: shows the
// overlay for the notice when it is hidden. The overlay must outlive the
// adapter. [message thread]
class TrimNoticeAdapter final : public core::INotice {
public:
    explicit TrimNoticeAdapter(TrimComponent& overlay)
        : overlay_(overlay) {}

    void notify(const std::string& title, const std::string& text,
                const std::string& button) override {
        overlay_.showNotice(fromUtf8(title), fromUtf8(text), fromUtf8(button));
    }
    // Takes down the notice panel only: the overlay stays as the user has it.
    void withdraw(const std::string& title) override {
        overlay_.noticePanel().withdraw(fromUtf8(title));
    }

private:
    TrimComponent& overlay_;
};

} // namespace tk::qel
