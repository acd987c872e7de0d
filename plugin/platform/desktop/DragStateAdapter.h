#pragma once

#include "core/platform/IDragState.h"

namespace tk::qel {

// A drag is in progress while any mouse or touch source of the program holds
// a button down, in whichever window: sliders, nodes and trim handles all
// change the room while they are held. [message thread]
class DragStateAdapter final : public core::IDragState {
public:
    bool isDragInProgress() const override;
};

} // namespace tk::qel
