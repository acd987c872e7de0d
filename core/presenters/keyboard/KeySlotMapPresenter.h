#pragma once

#include <memory>

#include "core/presenters/keyboard/IKeyRange.h"
#include "core/presenters/keyboard/IKeySlotMap.h"
#include "core/values/IPresenter.h"
#include "core/values/Subscriptions.h"

namespace tk::qel::core {

// Shows the keyboard's visible window on the 128-key overview, and centres
// the window on a key the user points at there. The overview follows when
// the keyboard reports its new window. [message thread]
class KeySlotMapPresenter final : public IPresenter,
                                  public IKeySlotMap::Listener,
                                  public IKeyRange::Listener {
public:
    // Registers with the slot map, then the key range, then shows the window.
    KeySlotMapPresenter(std::unique_ptr<IKeySlotMap> slotMap, std::unique_ptr<IKeyRange> keyRange);

    KeySlotMapPresenter(const KeySlotMapPresenter&) = delete;
    KeySlotMapPresenter& operator=(const KeySlotMapPresenter&) = delete;

    void slotPointed(int key) override;
    void visibleWindowChanged(const KeyWindow& window) override;

private:
    std::unique_ptr<IKeySlotMap> slotMap_;
    std::unique_ptr<IKeyRange> keyRange_;
    // Last, so that it unregisters before any other member goes.
    Subscriptions subscriptions_;
};

} // namespace tk::qel::core
