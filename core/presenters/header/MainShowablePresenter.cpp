/*
 * Shows or hides the edit view according to the view mode, passing the starting mode through the
 * same method as later changes.
 */
#include "core/presenters/header/MainShowablePresenter.h"

#include "core/views/IShowable.h"

namespace tk::qel::core {

MainShowablePresenter::MainShowablePresenter(IShowable& editView, IValue<ViewMode>& viewMode)
    : editView_(editView)
    , viewMode_(viewMode) {
    subscriptions_.add(viewMode_, this);
    valueChanged(viewMode_.get());
}

void MainShowablePresenter::valueChanged(ViewMode mode) {
    editView_.setVisible(mode == ViewMode::Edit);
}

} // namespace tk::qel::core
