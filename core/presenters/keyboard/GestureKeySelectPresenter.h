#pragma once

#include <cstddef>
#include <memory>
#include <optional>

#include "core/presenters/keyboard/IKeyboard.h"
#include "core/values/IPresenter.h"
#include "core/values/IValue.h"

namespace tk::qel::core {

class IModelFactory;
class IGestureKeyFinder;
class Room;

// Selects the gesture on a key that is pressed with shift held; plays
// nothing. Plain presses and keys without a gesture do nothing. Message
// thread only.
class GestureKeySelectPresenter final : public IPresenter, public IKeyboard::Listener {
public:
    // Makes the key finder, takes the room's selected-index value and
    // registers with the keyboard.
    GestureKeySelectPresenter(std::unique_ptr<IKeyboard> keyboard, Room& room,
                              const IModelFactory& factory);
    // Unregisters, then deletes the key finder and the keyboard.
    ~GestureKeySelectPresenter() override;

    GestureKeySelectPresenter(const GestureKeySelectPresenter&) = delete;
    GestureKeySelectPresenter& operator=(const GestureKeySelectPresenter&) = delete;

    void noteOn(int key, KeyModifier modifier) override;
    void noteOff(int key) override;

private:
    std::unique_ptr<IKeyboard> keyboard_;
    std::unique_ptr<IGestureKeyFinder> keyFinder_;
    Room& room_;
    IValue<std::optional<std::size_t>>& selectedIndex_;
};

} // namespace tk::qel::core
