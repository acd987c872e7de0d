#pragma once

#include <memory>
#include <vector>

#include "core/model/gesture/IGestureCollection.h"
#include "core/values/ISynchronizer.h"
#include "core/values/IValue.h"

namespace tk::qel::core {

class Gesture;
class ISamplePlayerPool;
class Room;

// Keeps the player pool bound to the room's gestures: every gesture of the
// room is bound to the player of its key, gestures that left the room are
// unbound, and a gesture whose key changes is unbound and bound again at the
// new key's player.
//
// [message thread] The room and the pool are borrowed and must outlive
// the synchronizer; the bindings belong to the pool.
class GesturePoolSynchronizer final : public ISynchronizer, public IGestureCollection::Listener {
public:
    // Rebinds one gesture when its key changes.
    class KeyListener final : public IValue<int>::Listener {
    public:
        // Registers on the gesture's key value.
        KeyListener(ISamplePlayerPool& pool, Gesture& gesture);
        ~KeyListener() override;

        KeyListener(const KeyListener&) = delete;
        KeyListener& operator=(const KeyListener&) = delete;

        void valueChanged(int key) override;

    private:
        ISamplePlayerPool& pool_;
        Gesture& gesture_;
    };

    // Registers with the room's gesture list, then reconciles with it.
    GesturePoolSynchronizer(Room& room, ISamplePlayerPool& pool);
    // Unregisters, then destroys the key listeners, last first.
    ~GesturePoolSynchronizer() override;

    GesturePoolSynchronizer(const GesturePoolSynchronizer&) = delete;
    GesturePoolSynchronizer& operator=(const GesturePoolSynchronizer&) = delete;

    void gesturesChanged(const std::vector<std::unique_ptr<Gesture>>& gestures) override;

private:
    void reconcile(const std::vector<std::unique_ptr<Gesture>>& gestures);
    void destroyKeyListeners();

    Room& room_;
    ISamplePlayerPool& pool_;
    std::vector<std::unique_ptr<KeyListener>> keyListeners_;
};

} // namespace tk::qel::core
