#include "core/presenters/header/ManualButtonPresenter.h"

#include <utility>

#include "core/platform/IManual.h"

namespace tk::qel::core {

ManualButtonPresenter::ManualButtonPresenter(std::unique_ptr<IButton> button,
                                             std::unique_ptr<IManual> manual)
    : button_(std::move(button))
    , manual_(std::move(manual)) {
    button_->addListener(this);
}

ManualButtonPresenter::~ManualButtonPresenter() {
    button_->removeListener(this);
    manual_.reset();
    button_.reset();
}

void ManualButtonPresenter::clicked() {
    manual_->open();
}

} // namespace tk::qel::core
