#pragma once

#include <string>

#include "core/views/ITooltipSource.h"
#include "support/FakeListeners.h"
#include "support/views/FakeView.h"

namespace tk::qel::test {

struct FakeTooltipSourceState {
    std::string tooltip;
    FakeListeners<core::ITooltipSource::Listener> listeners;
    bool destroyed = false;

    // A poll finds the mouse over an element with this tooltip (empty for
    // none): reported only when it differs from the last one.
    void hover(const std::string& newTooltip) {
        if (newTooltip == tooltip)
            return;
        tooltip = newTooltip;
        listeners.notify([this](auto& listener) { listener.tooltipChanged(tooltip); });
    }
};

class FakeTooltipSource : public core::ITooltipSource, public FakeView<FakeTooltipSourceState> {
public:
    std::string getTooltip() const override { return s().tooltip; }
    void addListener(Listener* listener) override { s().listeners.add(listener); }
    void removeListener(Listener* listener) override { s().listeners.remove(listener); }
};

} // namespace tk::qel::test
