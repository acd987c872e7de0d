#include "core/presenters/room/RoomSaveEnablePresenter.h"

#include <utility>

namespace tk::qel::core {

RoomSaveEnablePresenter::RoomSaveEnablePresenter(std::unique_ptr<IEnableable> saveButton,
                                                 std::unique_ptr<ITextEditor> nameField)
    : saveButton_(std::move(saveButton))
    , nameField_(std::move(nameField)) {
    nameField_->addListener(this);
    textChanged(nameField_->getText());
}

RoomSaveEnablePresenter::~RoomSaveEnablePresenter() {
    nameField_->removeListener(this);
}

void RoomSaveEnablePresenter::textChanged(const std::string& text) {
    saveButton_->setEnabled(!text.empty());
}

} // namespace tk::qel::core
