#pragma once

#include "uicore/controls/LevelIndicator.h"

#include "core/views/ILevelIndicator.h"

namespace tk::qel {

// The widget kit's level indicator as a presenter's meter. [message thread]
class LevelIndicatorAdapter final : public core::ILevelIndicator {
public:
    explicit LevelIndicatorAdapter(uicore::LevelIndicator& widget)
        : widget_(widget) {}

    void setLevel(float level) override { widget_.setLevel(level); }

private:
    uicore::LevelIndicator& widget_;
};

} // namespace tk::qel
