/*
 * Passes each reported value straight to the bar; the constructor calls the same handler once, so
 * the bar shows the current value before any change arrives.
 */
#include "core/presenters/inspector/RenderProgressPresenter.h"

#include <utility>

namespace tk::qel::core {

RenderProgressPresenter::RenderProgressPresenter(std::unique_ptr<IProgressBar> bar,
                                                 IValue<float>& progress)
    : bar_(std::move(bar))
    , progress_(progress) {
    subscriptions_.add(progress_, this);
    valueChanged(progress_.get());
}

void RenderProgressPresenter::valueChanged(float value) {
    bar_->setProgress(value);
}

} // namespace tk::qel::core
