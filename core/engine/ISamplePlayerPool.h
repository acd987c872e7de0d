#pragma once

#include <vector>

namespace tk::qel::core {

class Gesture;

// Binds gestures to the players of their keys. [message thread]
class ISamplePlayerPool {
public:
    virtual ~ISamplePlayerPool() = default;
    virtual bool isBound(Gesture& gesture) const = 0;
    // Binds the gesture to the player of its current key.
    virtual void bind(Gesture& gesture) = 0;
    virtual void unbind(Gesture& gesture) = 0;
    // The bound gestures, in binding order.
    virtual std::vector<Gesture*> getBoundGestures() const = 0;
};

} // namespace tk::qel::core
