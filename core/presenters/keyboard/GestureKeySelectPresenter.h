#pragma once

#include <cstddef>
#include <memory>
#include <optional>

#include "core/presenters/keyboard/IKeyboard.h"
#include "core/values/IPresenter.h"
#include "core/values/IValue.h"
#include "core/values/Subscriptions.h"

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
    // Defined where the owned services are complete types.
    ~GestureKeySelectPresenter() override;

    GestureKeySelectPresenter(const GestureKeySelectPresenter&) = delete;
    GestureKeySelectPresenter& operator=(const GestureKeySelectPresenter&) = delete;

    void noteOn(int key, KeyModifier modifier) override;

private:
    std::unique_ptr<IKeyboard> keyboard_;
    std::unique_ptr<IGestureKeyFinder> keyFinder_;
    Room& room_;
    IValue<std::optional<std::size_t>>& selectedIndex_;
    // Last, so that it unregisters before any other member goes.
    Subscriptions subscriptions_;
};

} // namespace tk::qel::core
