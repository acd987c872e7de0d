/*
 * Writes the open tab's name into an owned label, at construction and again on each change of the
 * tab value; the name comes from a static lookup that needs no presenter.
 */
#include "core/presenters/gestureeditor/SubEditorTabTitlePresenter.h"

#include <utility>

namespace tk::qel::core {

SubEditorTabTitlePresenter::SubEditorTabTitlePresenter(std::unique_ptr<ILabel> label,
                                                       IValue<SubEditorTab>& tabValue)
    : label_(std::move(label))
    , tabValue_(tabValue) {
    subscriptions_.add(tabValue_, this);
    valueChanged(tabValue_.get());
}

void SubEditorTabTitlePresenter::valueChanged(SubEditorTab open) {
    label_->setText(title(open));
}

std::string SubEditorTabTitlePresenter::title(SubEditorTab tab) {
    // Without a default case, a compiler that checks enum switches can warn when a new tab has no
    // title here.
    switch (tab) {
    case SubEditorTab::Elevation:
        return "Elevation";
    case SubEditorTab::Motion:
        return "Motion";
    case SubEditorTab::StereoWidth:
        return "Stereo Width";
    }
    // A value outside the enumeration is shown as the first tab.
    return "Elevation";
}

} // namespace tk::qel::core
