/*
 * Decides when a button acting on the selected gesture is enabled. Changes of the gesture list and
 * of the selected index both lead to pushEnabled(), which combines the checked selection with the
 * derived class's canAct().
 */
#include "core/presenters/gesturelist/SelectedGestureButtonPresenter.h"

#include <utility>

#include "core/factory/IModelFactory.h"
#include "core/model/room/Room.h"
#include "core/storage/IFileNameGenerator.h"

namespace tk::qel::core {

SelectedGestureButtonPresenter::SelectedGestureButtonPresenter(
    std::unique_ptr<IButton> button, std::unique_ptr<IAppDataDirectory> appData, Room& room,
    const IValue<bool>& roomInUse, const IModelFactory& factory)
    : button_(std::move(button))
    , appData_(std::move(appData))
    , fileNames_(factory.createFileNameGenerator())
    , room_(room)
    , roomUuid_(room.getUuidValue())
    , selectedIndex_(room.getSelectedGestureIndexValue())
    , roomInUse_(roomInUse) {
    // The enabled state is not pushed here: during base construction a virtual call to canAct()
    // would not reach the derived override.
    button_->addListener(this);
    room_.addListener(this);
    selectedIndex_.addListener(this);
}

SelectedGestureButtonPresenter::~SelectedGestureButtonPresenter() {
    selectedIndex_.removeListener(this);
    room_.removeListener(this);
    button_->removeListener(this);
    fileNames_.reset();
    appData_.reset();
    button_.reset();
}

void SelectedGestureButtonPresenter::gesturesChanged(const std::vector<std::unique_ptr<Gesture>>&) {
    pushEnabled();
}

void SelectedGestureButtonPresenter::valueChanged(std::optional<std::size_t>) {
    pushEnabled();
}

// The stored index is not trusted to fit the list: with three gestures, index 3 counts as no
// selection and the button is disabled.
std::optional<std::size_t> SelectedGestureButtonPresenter::selectedGesture() const {
    const auto selected = selectedIndex_.get();
    if (!selected || *selected >= room_.getNumGesture())
        return std::nullopt;
    return selected;
}

void SelectedGestureButtonPresenter::pushEnabled() {
    button_->setEnabled(selectedGesture().has_value() && canAct());
}

} // namespace tk::qel::core
