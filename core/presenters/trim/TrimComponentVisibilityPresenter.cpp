/*
 * Turns a click on the owned button into showing the overlay; hiding it again is left to other
 * code.
 */
#include "core/presenters/trim/TrimComponentVisibilityPresenter.h"

#include <utility>

namespace tk::qel::core {

TrimComponentVisibilityPresenter::TrimComponentVisibilityPresenter(std::unique_ptr<IButton> button,
                                                                   IShowable& overlay)
    : button_(std::move(button))
    , overlay_(overlay) {
    subscriptions_.add(*button_, this);
}

void TrimComponentVisibilityPresenter::clicked() {
    overlay_.setVisible(true);
}

} // namespace tk::qel::core
