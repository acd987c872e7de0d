/*
 * Passes each click on the button it owns to the manual's open().
 */
#include "core/presenters/header/ManualButtonPresenter.h"

#include <utility>

#include "core/platform/IManual.h"

namespace tk::qel::core {

ManualButtonPresenter::ManualButtonPresenter(std::unique_ptr<IButton> button,
                                             std::unique_ptr<IManual> manual)
    : button_(std::move(button))
    , manual_(std::move(manual)) {
    // The member is used because the button parameter is null after the move.
    subscriptions_.add(*button_, this);
}

void ManualButtonPresenter::clicked() {
    manual_->open();
}

} // namespace tk::qel::core
