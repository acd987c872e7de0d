#pragma once

#include <memory>
#include <vector>

#include "core/model/IGestureCollection.h"
#include "core/model/SubscribedGestures.h"
#include "core/values/IPresenter.h"
#include "core/values/IValue.h"
#include "core/views/ILabel.h"

namespace tk::qel::core {

class IModelFactory;
class IGestureKeyFinder;
class Room;

// Writes the number of keys in use out of the 128 key slots ("3 / 128") at
// construction, on every change of the gesture list and on every key change.
// Gestures sharing a key count once. Message thread only.
class GestureSlotCountPresenter final : public IPresenter,
                                        public IGestureCollection::Listener,
                                        public IValue<int>::Listener {
public:
    // Makes the key finder, registers with the room, subscribes to every
    // gesture's key and pushes.
    GestureSlotCountPresenter(std::unique_ptr<ILabel> label, Room& room, const IModelFactory& factory);
    // Unsubscribes from the keys and the room, then deletes the key finder
    // and the label.
    ~GestureSlotCountPresenter() override;

    GestureSlotCountPresenter(const GestureSlotCountPresenter&) = delete;
    GestureSlotCountPresenter& operator=(const GestureSlotCountPresenter&) = delete;

    void gesturesChanged(const std::vector<std::unique_ptr<Gesture>>& gestures) override;
    void valueChanged(int key) override;

private:
    void push();

    std::unique_ptr<ILabel> label_;
    std::unique_ptr<IGestureKeyFinder> keyFinder_;
    Room& room_;
    SubscribedGestures subscribed_;
};

} // namespace tk::qel::core
