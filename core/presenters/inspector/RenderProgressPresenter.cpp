#include "core/presenters/inspector/RenderProgressPresenter.h"

#include <utility>

namespace tk::qel::core {

RenderProgressPresenter::RenderProgressPresenter(std::unique_ptr<IProgressBar> bar,
                                                 IValue<float>& progress)
    : bar_(std::move(bar))
    , progress_(progress) {
    progress_.addListener(this);
    valueChanged(progress_.get());
}

RenderProgressPresenter::~RenderProgressPresenter() {
    progress_.removeListener(this);
}

void RenderProgressPresenter::valueChanged(float value) {
    bar_->setProgress(value);
}

} // namespace tk::qel::core
