#pragma once

#include "uicore/controls/ProgressBar.h"

#include "core/views/IProgressBar.h"

namespace tk::qel {

// The widget kit's progress bar as a presenter's progress bar. [message thread]
class ProgressBarAdapter final : public core::IProgressBar {
public:
    explicit ProgressBarAdapter(uicore::ProgressBar& widget)
        : widget_(widget) {}

    void setProgress(float progress) override { widget_.setProgress(progress); }

private:
    uicore::ProgressBar& widget_;
};

} // namespace tk::qel
