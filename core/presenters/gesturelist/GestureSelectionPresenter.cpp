/*
 * A row the table reports is only written to the index; the highlight moves when the index
 * notifies back, so what is shown follows the index.
 */
#include "core/presenters/gesturelist/GestureSelectionPresenter.h"

namespace tk::qel::core {

namespace {

std::optional<int> toRow(std::optional<std::size_t> index) {
    if (!index)
        return std::nullopt;
    return static_cast<int>(*index);
}

} // namespace

GestureSelectionPresenter::GestureSelectionPresenter(
    IGestureTable& table, IValue<std::optional<std::size_t>>& selectedIndex)
    : table_(table)
    , selectedIndex_(selectedIndex) {
    subscriptions_.add(table_, this);
    subscriptions_.add(selectedIndex_, this);
    // An index set before the registration sends no notification, so the highlight is brought into
    // line once here.
    table_.setSelectedIndex(toRow(selectedIndex_.get()));
}

// Row 2 stores 2, and row -1 stores none.
void GestureSelectionPresenter::gestureSelected(int row) {
    if (row >= 0)
        selectedIndex_.set(static_cast<std::size_t>(row));
    else
        selectedIndex_.set(std::nullopt);
}

// Edits and drops are answered by the edit and drop presenters.

void GestureSelectionPresenter::valueChanged(std::optional<std::size_t> index) {
    table_.setSelectedIndex(toRow(index));
}

} // namespace tk::qel::core
