#pragma once

#include <vector>

#include "core/views/IComboBox.h"
#include "support/FakeListeners.h"
#include "support/views/FakeView.h"

namespace tk::qel::test {

struct FakeComboBoxState {
    std::vector<int> selections; // every setSelected, in order
    FakeListeners<core::IComboBox::Listener> listeners;
    bool destroyed = false;

    // The user chooses the item with this id.
    void choose(int id) {
        listeners.notify([id](auto& listener) { listener.selectionChanged(id); });
    }
};

// setSelected records and reports nothing.
class FakeComboBox : public core::IComboBox, public FakeView<FakeComboBoxState> {
public:
    void setSelected(int id) override { s().selections.push_back(id); }
    void addListener(Listener* listener) override { s().listeners.add(listener); }
    void removeListener(Listener* listener) override { s().listeners.remove(listener); }
};

} // namespace tk::qel::test
