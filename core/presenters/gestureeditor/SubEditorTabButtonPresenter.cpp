/*
 * Links one owned button with a shared tab value in both directions: a click only writes the
 * value, and the toggle state is set from the value's side.
 */
#include "core/presenters/gestureeditor/SubEditorTabButtonPresenter.h"

#include <utility>

namespace tk::qel::core {

SubEditorTabButtonPresenter::SubEditorTabButtonPresenter(std::unique_ptr<IButton> button,
                                                         IValue<SubEditorTab>& tabValue,
                                                         SubEditorTab tab)
    : button_(std::move(button))
    , tabValue_(tabValue)
    , tab_(tab) {
    // The button is dereferenced here, so it must not be null.
    subscriptions_.add(*button_, this);
    subscriptions_.add(tabValue_, this);
    valueChanged(tabValue_.get());
}

void SubEditorTabButtonPresenter::clicked() {
    tabValue_.set(tab_);
}

void SubEditorTabButtonPresenter::valueChanged(SubEditorTab open) {
    // Evaluated on each change, so the button of the tab being left is switched off as well.
    button_->setToggleState(open == tab_);
}

} // namespace tk::qel::core
