/*
 * Keeps the title in step with the mode, from construction on.
 */
#include "core/presenters/room/RoomModeLabelPresenter.h"

#include <utility>

namespace tk::qel::core {

RoomModeLabelPresenter::RoomModeLabelPresenter(std::unique_ptr<ILabel> title,
                                               IValue<RoomMode>& mode)
    : title_(std::move(title))
    , mode_(mode) {
    subscriptions_.add(mode_, this);
    valueChanged(mode_.get());
}

// The parameter is unused: the text comes from mode_, and a mode other than Edit gives "NEW ROOM".
void RoomModeLabelPresenter::valueChanged(RoomMode) {
    title_->setText(mode_.get() == RoomMode::Edit ? "ROOM SETTINGS" : "NEW ROOM");
}

} // namespace tk::qel::core
