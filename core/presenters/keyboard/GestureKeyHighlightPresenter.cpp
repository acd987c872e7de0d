#include "core/presenters/keyboard/GestureKeyHighlightPresenter.h"

#include <utility>

#include "core/model/Gesture.h"
#include "core/model/Room.h"
#include "core/presenters/keyboard/IKeyHighlighter.h"

namespace tk::qel::core {

GestureKeyHighlightPresenter::GestureKeyHighlightPresenter(
    std::unique_ptr<IKeyHighlighter> highlighter, Room& room)
    : highlighter_(std::move(highlighter))
    , room_(room)
    , subscribed_([this](Gesture& gesture) { gesture.getKeyValue().addListener(this); },
                  [this](Gesture& gesture) { gesture.getKeyValue().removeListener(this); }) {
    room_.addListener(this);
    subscribed_.replace(room_.getGestures());
    push();
}

GestureKeyHighlightPresenter::~GestureKeyHighlightPresenter() {
    subscribed_.clear();
    room_.removeListener(this);
    highlighter_.reset();
}

void GestureKeyHighlightPresenter::gesturesChanged(
    const std::vector<std::unique_ptr<Gesture>>& gestures) {
    subscribed_.replace(gestures);
    push();
}

void GestureKeyHighlightPresenter::valueChanged(int) {
    push();
}

void GestureKeyHighlightPresenter::push() {
    highlighter_->setHighlightedKeys(room_.getGestureKeys());
}

} // namespace tk::qel::core
