/*
 * Mirrors a string value into an owned label, at construction and then on each notified change.
 */
#include "core/views/NameLabelPresenter.h"

#include <utility>

#include "core/views/ILabel.h"

namespace tk::qel::core {

NameLabelPresenter::NameLabelPresenter(std::unique_ptr<ILabel> label, IValue<std::string>& value)
    : label_(std::move(label))
    , value_(value) {
    subscriptions_.add(value_, this);
    // Registering calls nobody, so the first text is pushed here.
    label_->setText(value_.get());
}

void NameLabelPresenter::valueChanged(std::string text) {
    label_->setText(text);
}

} // namespace tk::qel::core
