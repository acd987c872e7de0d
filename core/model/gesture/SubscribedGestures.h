#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace tk::qel::core {

class Gesture;

// The gestures whose values a presenter listens to, kept in step with the
// room's list. The collection announces a change while removed or replaced
// gestures still exist, so replace() can still unregister from them.
// [message thread]
class SubscribedGestures {
public:
    using Action = std::function<void(Gesture&)>;

    // `subscribe` registers the owner with the values it listens to on one
    // gesture; `unsubscribe` removes those registrations.
    SubscribedGestures(Action subscribe, Action unsubscribe);

    SubscribedGestures(const SubscribedGestures&) = delete;
    SubscribedGestures& operator=(const SubscribedGestures&) = delete;

    // Unsubscribes from every recorded gesture, then subscribes to each of
    // `gestures` in list order and records it.
    void replace(const std::vector<std::unique_ptr<Gesture>>& gestures);
    // Unsubscribes from every recorded gesture and forgets them. The owner
    // calls it before it goes away.
    void clear();

private:
    Action subscribe_;
    Action unsubscribe_;
    std::vector<Gesture*> gestures_;
};

} // namespace tk::qel::core
