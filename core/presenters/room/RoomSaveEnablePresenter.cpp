/*
 * Passes on to the Save button whether the name field holds any text, at construction and on each
 * reported text change.
 */
#include "core/presenters/room/RoomSaveEnablePresenter.h"

#include <utility>

namespace tk::qel::core {

RoomSaveEnablePresenter::RoomSaveEnablePresenter(std::unique_ptr<IEnableable> saveButton,
                                                 std::unique_ptr<ITextEditor> nameField)
    : saveButton_(std::move(saveButton))
    , nameField_(std::move(nameField)) {
    subscriptions_.add(*nameField_, this);
    // Gives the button its first state without waiting for an edit.
    textChanged(nameField_->getText());
}

void RoomSaveEnablePresenter::textChanged(const std::string& text) {
    saveButton_->setEnabled(!text.empty());
}

} // namespace tk::qel::core
