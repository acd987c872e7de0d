/*
 * Pairs each subscription to a gesture with its later removal. Only raw pointers are stored, so
 * the recorded gestures must still exist when clear() runs, whether called directly or as the
 * first step of replace().
 */
#include "core/model/gesture/SubscribedGestures.h"

#include <utility>

#include "core/model/gesture/Gesture.h"

namespace tk::qel::core {

SubscribedGestures::SubscribedGestures(Action subscribe, Action unsubscribe)
    : subscribe_(std::move(subscribe))
    , unsubscribe_(std::move(unsubscribe)) {}

void SubscribedGestures::replace(const std::vector<std::unique_ptr<Gesture>>& gestures) {
    clear();
    gestures_.reserve(gestures.size());
    for (const auto& gesture : gestures) {
        subscribe_(*gesture);
        gestures_.push_back(gesture.get());
    }
}

void SubscribedGestures::clear() {
    for (Gesture* gesture : gestures_)
        unsubscribe_(*gesture);
    gestures_.clear();
}

} // namespace tk::qel::core
