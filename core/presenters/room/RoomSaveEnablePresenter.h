#pragma once

#include <memory>
#include <string>

#include "core/values/IPresenter.h"
#include "core/values/Subscriptions.h"
#include "core/views/IEnableable.h"
#include "core/views/ITextEditor.h"

namespace tk::qel::core {

// The room editor's Save button is enabled exactly while the name field is
// not empty (a name of blanks counts as a name). [message thread]
class RoomSaveEnablePresenter final : public IPresenter, public ITextEditor::Listener {
public:
    // Registers with the name field and pushes.
    RoomSaveEnablePresenter(std::unique_ptr<IEnableable> saveButton,
                            std::unique_ptr<ITextEditor> nameField);

    RoomSaveEnablePresenter(const RoomSaveEnablePresenter&) = delete;
    RoomSaveEnablePresenter& operator=(const RoomSaveEnablePresenter&) = delete;

    void textChanged(const std::string& text) override;

private:
    std::unique_ptr<IEnableable> saveButton_;
    std::unique_ptr<ITextEditor> nameField_;
    // Last, so that it unregisters before any other member goes.
    Subscriptions subscriptions_;
};

} // namespace tk::qel::core
