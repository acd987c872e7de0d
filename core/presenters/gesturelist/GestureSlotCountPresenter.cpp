/*
 * Recounts the used keys from the room's whole key list on each push and rewrites the label, so no
 * running count has to be kept in step with the room.
 */
#include "core/presenters/gesturelist/GestureSlotCountPresenter.h"

#include <string>
#include <utility>

#include "core/engine/EngineConstants.h"
#include "core/factory/IModelFactory.h"
#include "core/model/gesture/IGestureKeyFinder.h"
#include "core/model/room/Room.h"
#include "core/views/ILabel.h"

namespace tk::qel::core {

// keys_ is built last because its callback runs push(), which reads the label, the key finder and
// the room.
GestureSlotCountPresenter::GestureSlotCountPresenter(std::unique_ptr<ILabel> label, Room& room,
                                                     const IModelFactory& factory)
    : label_(std::move(label))
    , keyFinder_(factory.createGestureKeyFinder())
    , room_(room)
    , keys_(room, [this] { push(); }) {
    push();
}

GestureSlotCountPresenter::~GestureSlotCountPresenter() = default;

// Keys 5, 5 and 9 give "2 / 128".
void GestureSlotCountPresenter::push() {
    // The total is the fixed number of key slots, not a count of free keys.
    const std::size_t used = keyFinder_->usedKeyCount(room_.getGestureKeys());
    label_->setText(std::to_string(used) + " / " + std::to_string(kKeyCount));
}

} // namespace tk::qel::core
