#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "core/presenters/gesturelist/IGestureTable.h"
#include "core/values/IPresenter.h"
#include "core/values/IValue.h"
#include "core/values/Subscriptions.h"

namespace tk::qel::core {

// Links the gesture table's selected card with the room's selected-gesture
// index, both ways: a click on a card sets the index (a negative row clears
// it), and every change of the index, whatever made it, is shown on the
// table. [message thread]
class GestureSelectionPresenter final : public IPresenter,
                                        public IGestureTable::Listener,
                                        public IValue<std::optional<std::size_t>>::Listener {
public:
    // Registers with the table, then with the index, and shows the index.
    GestureSelectionPresenter(IGestureTable& table,
                              IValue<std::optional<std::size_t>>& selectedIndex);

    GestureSelectionPresenter(const GestureSelectionPresenter&) = delete;
    GestureSelectionPresenter& operator=(const GestureSelectionPresenter&) = delete;

    void gestureSelected(int row) override;

    void valueChanged(std::optional<std::size_t> index) override;

private:
    IGestureTable& table_;
    IValue<std::optional<std::size_t>>& selectedIndex_;
    // Last, so that it unregisters before any other member goes.
    Subscriptions subscriptions_;
};

} // namespace tk::qel::core
