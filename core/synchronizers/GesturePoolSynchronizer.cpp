/*
 * Matches the pool's bindings to the room's gesture list by pointer identity, once at construction
 * and again whenever the list changes. Between those moments one listener per gesture handles key
 * changes. The listeners are rebuilt at the end of each reconciliation, so they cover exactly the
 * gestures of the latest list.
 */
#include "core/synchronizers/GesturePoolSynchronizer.h"

#include <algorithm>

#include "core/engine/ISamplePlayerPool.h"
#include "core/model/gesture/Gesture.h"
#include "core/model/room/Room.h"

namespace tk::qel::core {

GesturePoolSynchronizer::KeyListener::KeyListener(ISamplePlayerPool& pool, Gesture& gesture)
    : pool_(pool)
    , gesture_(gesture) {
    gesture_.getKeyValue().addListener(this);
}

GesturePoolSynchronizer::KeyListener::~KeyListener() {
    gesture_.getKeyValue().removeListener(this);
}

void GesturePoolSynchronizer::KeyListener::valueChanged(int /*key*/) {
    // Unbinding first keeps the rule reconcile() also follows: bind is called on a gesture that is
    // not bound.
    pool_.unbind(gesture_);
    pool_.bind(gesture_);
}

GesturePoolSynchronizer::GesturePoolSynchronizer(Room& room, ISamplePlayerPool& pool)
    : room_(room)
    , pool_(pool) {
    room_.addListener(this);
    reconcile(room_.getGestures());
}

GesturePoolSynchronizer::~GesturePoolSynchronizer() {
    room_.removeListener(this);
    destroyKeyListeners();
}

void GesturePoolSynchronizer::gesturesChanged(
    const std::vector<std::unique_ptr<Gesture>>& gestures) {
    reconcile(gestures);
}

void GesturePoolSynchronizer::reconcile(const std::vector<std::unique_ptr<Gesture>>& gestures) {
    const auto inList = [&gestures](const Gesture* gesture) {
        return std::any_of(
            gestures.begin(), gestures.end(),
            [gesture](const std::unique_ptr<Gesture>& listed) { return listed.get() == gesture; });
    };
    // A gesture that left the list is still passed by reference here, so it must stay alive until
    // this call returns.
    for (Gesture* bound : pool_.getBoundGestures()) {
        if (!inList(bound))
            pool_.unbind(*bound);
    }
    for (const auto& gesture : gestures) {
        if (!pool_.isBound(*gesture))
            pool_.bind(*gesture);
    }
    // Clearing first keeps a gesture that stays in the list from having two listeners, which would
    // rebind it twice per key change. The old listeners also unregister from gestures that have
    // just left.
    destroyKeyListeners();
    for (const auto& gesture : gestures)
        keyListeners_.push_back(std::make_unique<KeyListener>(pool_, *gesture));
}

void GesturePoolSynchronizer::destroyKeyListeners() {
    while (!keyListeners_.empty())
        keyListeners_.pop_back();
}

} // namespace tk::qel::core
