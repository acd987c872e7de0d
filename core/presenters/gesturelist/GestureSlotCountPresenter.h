#pragma once

#include <memory>
#include <vector>

#include "core/model/gesture/GestureKeysWatch.h"
#include "core/values/IPresenter.h"
#include "core/views/ILabel.h"

namespace tk::qel::core {

class IModelFactory;
class IGestureKeyFinder;
class Room;

// Writes the number of keys in use out of the 128 key slots ("3 / 128") at
// construction, on every change of the gesture list and on every key change.
// Gestures sharing a key count once. [message thread]
class GestureSlotCountPresenter final : public IPresenter {
public:
    // Makes the key finder, registers with the room, subscribes to every
    // gesture's key and pushes.
    GestureSlotCountPresenter(std::unique_ptr<ILabel> label, Room& room,
                              const IModelFactory& factory);
    // Defined where the key finder is a complete type.
    ~GestureSlotCountPresenter() override;

    GestureSlotCountPresenter(const GestureSlotCountPresenter&) = delete;
    GestureSlotCountPresenter& operator=(const GestureSlotCountPresenter&) = delete;

private:
    void push();

    std::unique_ptr<ILabel> label_;
    std::unique_ptr<IGestureKeyFinder> keyFinder_;
    Room& room_;
    // Last, so that it unregisters before the key finder and the label go.
    GestureKeysWatch keys_;
};

} // namespace tk::qel::core
