/*
 * Repaints one owned element whenever a gesture's colour or key changes; both notifications end in
 * the same push, which reads both values again and ignores the one delivered.
 */
#include "core/presenters/gestureeditor/GestureColorPresenter.h"

#include <utility>

#include "core/model/gesture/GestureColors.h"

namespace tk::qel::core {

GestureColorPresenter::GestureColorPresenter(std::unique_ptr<IColorable> colorable,
                                             IValue<std::string>& color, IValue<int>& key)
    : colorable_(std::move(colorable))
    , color_(color)
    , key_(key) {
    subscriptions_.add(color_, this);
    subscriptions_.add(key_, this);
    // Sets the first colour without relying on the registrations to deliver one.
    push();
}

void GestureColorPresenter::valueChanged(std::string) {
    push();
}

void GestureColorPresenter::valueChanged(int) {
    push();
}

void GestureColorPresenter::push() {
    colorable_->setColor(gestureDisplayColor(color_.get(), key_.get()));
}

} // namespace tk::qel::core
