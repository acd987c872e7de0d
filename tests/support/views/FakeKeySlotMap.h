#pragma once

#include <vector>

#include "core/presenters/keyboard/IKeySlotMap.h"
#include "support/FakeListeners.h"
#include "support/views/FakeView.h"

namespace tk::qel::test {

struct FakeKeySlotMapState {
    std::vector<core::KeyWindow> windows; // every setWindow, in order
    FakeListeners<core::IKeySlotMap::Listener> listeners;
    bool destroyed = false;

    // The user points at a key on the overview.
    void point(int key) {
        listeners.notify([key](auto& listener) { listener.slotPointed(key); });
    }
};

// setWindow records and reports nothing.
class FakeKeySlotMap : public core::IKeySlotMap, public FakeView<FakeKeySlotMapState> {
public:
    void setWindow(const core::KeyWindow& window) override { s().windows.push_back(window); }
    void addListener(Listener* listener) override { s().listeners.add(listener); }
    void removeListener(Listener* listener) override { s().listeners.remove(listener); }
};

} // namespace tk::qel::test
