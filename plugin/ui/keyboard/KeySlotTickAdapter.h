#pragma once

#include "core/presenters/keyboard/IKeyHighlighter.h"
#include "plugin/ui/keyboard/KeySlotMapComponent.h"

namespace tk::qel {

// The key-slot overview's ticks as a presenter's key highlighter. The
// overview must outlive the adapter. [message thread]
class KeySlotTickAdapter final : public core::IKeyHighlighter {
public:
    explicit KeySlotTickAdapter(KeySlotMapComponent& slotMap)
        : slotMap_(slotMap) {}

    void setHighlightedKeys(const std::vector<int>& keys) override {
        slotMap_.ticks = keys;
        slotMap_.repaint();
    }

private:
    KeySlotMapComponent& slotMap_;
};

} // namespace tk::qel
