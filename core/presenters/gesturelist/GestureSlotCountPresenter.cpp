#include "core/presenters/gesturelist/GestureSlotCountPresenter.h"

#include <string>
#include <utility>

#include "core/factory/IModelFactory.h"
#include "core/model/Gesture.h"
#include "core/model/IGestureKeyFinder.h"
#include "core/model/Room.h"
#include "core/views/ILabel.h"

namespace tk::qel::core {

GestureSlotCountPresenter::GestureSlotCountPresenter(std::unique_ptr<ILabel> label, Room& room,
                                                     const IModelFactory& factory)
    : label_(std::move(label))
    , keyFinder_(factory.createGestureKeyFinder())
    , room_(room)
    , subscribed_([this](Gesture& gesture) { gesture.getKeyValue().addListener(this); },
                  [this](Gesture& gesture) { gesture.getKeyValue().removeListener(this); }) {
    room_.addListener(this);
    subscribed_.replace(room_.getGestures());
    push();
}

GestureSlotCountPresenter::~GestureSlotCountPresenter() {
    subscribed_.clear();
    room_.removeListener(this);
    keyFinder_.reset();
    label_.reset();
}

void GestureSlotCountPresenter::gesturesChanged(
    const std::vector<std::unique_ptr<Gesture>>& gestures) {
    subscribed_.replace(gestures);
    push();
}

void GestureSlotCountPresenter::valueChanged(int) {
    push();
}

void GestureSlotCountPresenter::push() {
    // The total is the fixed number of key slots, not a count of free keys.
    const std::size_t used = keyFinder_->usedKeyCount(room_.getGestureKeys());
    label_->setText(std::to_string(used) + " / 128");
}

} // namespace tk::qel::core
