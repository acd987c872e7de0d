#pragma once

#include <algorithm>
#include <vector>

#include "core/presenters/keyboard/IKeyRange.h"
#include "support/FakeListeners.h"
#include "support/views/FakeView.h"

namespace tk::qel::test {

// The scrolling keyboard: a window of `windowSize` keys whose first key stays
// within 0..maxFirstKey (the editor's keyboard shows 48 keys, first 0..80,
// and starts at key 36).
struct FakeKeyRangeState {
    int windowSize = 48;
    int maxFirstKey = 80;
    core::KeyWindow window{36, 83};
    std::vector<int> setFirstVisibleKeyCalls; // every setFirstVisibleKey, in order
    // A change of the window not yet reported by the message loop.
    bool reportPending = false;
    FakeListeners<core::IKeyRange::Listener> listeners;
    bool destroyed = false;

    // Moves the window to start at `first` kept within the limits; a change
    // is reported later (deliverPending), whatever moved it.
    void scrollTo(int first) {
        first = std::clamp(first, 0, maxFirstKey);
        const core::KeyWindow moved{first, first + windowSize - 1};
        if (moved == window)
            return;
        window = moved;
        reportPending = true;
    }

    // The message loop runs: a pending change reaches every listener once,
    // with the window shown now.
    void deliverPending() {
        if (!reportPending)
            return;
        reportPending = false;
        const core::KeyWindow shown = window;
        listeners.notify([&shown](auto& listener) { listener.visibleWindowChanged(shown); });
    }
};

// setFirstVisibleKey scrolls at once and reports the new window later,
// through deliverPending of the state.
class FakeKeyRange : public core::IKeyRange, public FakeView<FakeKeyRangeState> {
public:
    core::KeyWindow getVisibleWindow() const override { return s().window; }
    void setFirstVisibleKey(int key) override {
        s().setFirstVisibleKeyCalls.push_back(key);
        s().scrollTo(key);
    }
    void addListener(Listener* listener) override { s().listeners.add(listener); }
    void removeListener(Listener* listener) override { s().listeners.remove(listener); }
};

} // namespace tk::qel::test
