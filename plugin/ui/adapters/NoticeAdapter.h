#pragma once

#include "core/views/INotice.h"
#include "plugin/ui/editor/ConfirmationComponent.h"

namespace tk::qel {

// The confirmation panel as a presenter's notice. The panel must outlive the
// adapter. [message thread]
class NoticeAdapter final : public core::INotice {
public:
    explicit NoticeAdapter(ConfirmationComponent& panel)
        : panel_(panel) {}

    void notify(const std::string& title, const std::string& text,
                const std::string& button) override;
    void withdraw(const std::string& title) override;

private:
    ConfirmationComponent& panel_;
};

} // namespace tk::qel
