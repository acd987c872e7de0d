/*
 * Tells three owned pages on each tab change whether they are the open one, so no record of the
 * previously open page is needed.
 */
#include "core/presenters/gestureeditor/SubEditorTabVisibilityPresenter.h"

#include <utility>

namespace tk::qel::core {

SubEditorTabVisibilityPresenter::SubEditorTabVisibilityPresenter(
    std::unique_ptr<IShowable> elevationPage, std::unique_ptr<IShowable> motionPage,
    std::unique_ptr<IShowable> stereoWidthPage, IValue<SubEditorTab>& tabValue)
    : elevationPage_(std::move(elevationPage))
    , motionPage_(std::move(motionPage))
    , stereoWidthPage_(std::move(stereoWidthPage))
    , tabValue_(tabValue) {
    subscriptions_.add(tabValue_, this);
    valueChanged(tabValue_.get());
}

void SubEditorTabVisibilityPresenter::valueChanged(SubEditorTab open) {
    // Going from Motion to Elevation shows the new page before hiding the old one, while the
    // opposite switch hides first. A value that matches none of the three hides them all.
    elevationPage_->setVisible(open == SubEditorTab::Elevation);
    motionPage_->setVisible(open == SubEditorTab::Motion);
    stereoWidthPage_->setVisible(open == SubEditorTab::StereoWidth);
}

} // namespace tk::qel::core
