#pragma once

#include "core/presenters/keyboard/IKeySlotMap.h"
#include "plugin/ui/adapters/AdapterListeners.h"
#include "plugin/ui/keyboard/KeySlotMapComponent.h"

namespace tk::qel {

// The key-slot overview as a presenter's slot map: shows the window and
// passes every pointed key on unchanged. It sets the overview's callback and
// clears it again when destroyed. The overview must outlive the adapter.
// [message thread]
class KeySlotMapAdapter final : public core::IKeySlotMap {
public:
    explicit KeySlotMapAdapter(KeySlotMapComponent& slotMap);
    ~KeySlotMapAdapter() override;
    KeySlotMapAdapter(const KeySlotMapAdapter&) = delete;
    KeySlotMapAdapter& operator=(const KeySlotMapAdapter&) = delete;

    void setWindow(const core::KeyWindow& window) override;
    void addListener(core::IKeySlotMap::Listener* listener) override;
    void removeListener(core::IKeySlotMap::Listener* listener) override;

private:
    KeySlotMapComponent& slotMap_;
    AdapterListeners<core::IKeySlotMap::Listener> listeners_;
};

} // namespace tk::qel
