#pragma once

#include <map>
#include <memory>

#include "core/presenters/keyboard/IKeyboard.h"
#include "core/values/IPresenter.h"

namespace tk::qel::core {

class IModelFactory;
class IGestureKeyFinder;
class ISamplePlayer;
class ISamplePlayerProvider;
class Room;

// Plays gestures from the on-screen keyboard: a plain press starts the
// gesture on that key from its beginning (restarting it when it sounds), the
// release stops the player that press started, even if the list or the
// gesture's key changed in between. Shift-presses and keys without a gesture
// start nothing. Every gesture of the room must have a bound player (the
// provider's PlayerNotFoundException passes through). [message thread]
class GestureKeyPlayPresenter final : public IPresenter, public IKeyboard::Listener {
public:
    // Makes the key finder and registers with the keyboard.
    GestureKeyPlayPresenter(std::unique_ptr<IKeyboard> keyboard, Room& room,
                            ISamplePlayerProvider& players, const IModelFactory& factory);
    // Unregisters, forgets the held keys without stopping their players, then
    // deletes the key finder and the keyboard.
    ~GestureKeyPlayPresenter() override;

    GestureKeyPlayPresenter(const GestureKeyPlayPresenter&) = delete;
    GestureKeyPlayPresenter& operator=(const GestureKeyPlayPresenter&) = delete;

    void noteOn(int key, KeyModifier modifier) override;
    void noteOff(int key) override;

private:
    std::unique_ptr<IKeyboard> keyboard_;
    std::unique_ptr<IGestureKeyFinder> keyFinder_;
    Room& room_;
    ISamplePlayerProvider& players_;
    std::map<int, ISamplePlayer*> heldKeys_;
};

} // namespace tk::qel::core
