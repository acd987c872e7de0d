#include "core/views/NameLabelPresenter.h"

#include <utility>

#include "core/views/ILabel.h"

namespace tk::qel::core {

NameLabelPresenter::NameLabelPresenter(std::unique_ptr<ILabel> label, IValue<std::string>& value)
    : label_(std::move(label))
    , value_(value) {
    value_.addListener(this);
    label_->setText(value_.get());
}

NameLabelPresenter::~NameLabelPresenter() {
    value_.removeListener(this);
    label_.reset();
}

void NameLabelPresenter::valueChanged(std::string text) {
    label_->setText(text);
}

} // namespace tk::qel::core
