#pragma once

#include "core/views/IConfirmation.h"
#include "plugin/ui/editor/ConfirmationComponent.h"

namespace tk::qel {

// The confirmation panel as a presenter's question and notice. The panel
// must outlive the adapter. [message thread]
class ConfirmationAdapter final : public core::IConfirmation {
public:
    explicit ConfirmationAdapter(ConfirmationComponent& panel)
        : panel_(panel) {}

    void notify(const std::string& title, const std::string& text,
                const std::string& button) override;
    void withdraw(const std::string& title) override;
    void confirm(const std::string& title, const std::string& text, const std::string& confirmLabel,
                 const std::string& cancelLabel, std::function<void()> action) override;

private:
    ConfirmationComponent& panel_;
};

} // namespace tk::qel
