#pragma once

#include <memory>
#include <vector>

#include "core/import/GestureLoadStates.h"
#include "core/model/IGestureCollection.h"
#include "core/presenters/gesturelist/IGestureLoadStates.h"
#include "core/values/IPresenter.h"
#include "core/values/Subscriptions.h"

namespace tk::qel::core {

class Gesture;
class Room;

// Gives the gesture list one load state per gesture, in list order, whenever
// the list or any load state changes. [message thread]
class GestureLoadStatePresenter final : public IPresenter,
                                        public IGestureCollection::Listener,
                                        public GestureLoadStates::Listener {
public:
    // The view is borrowed. Registers with the room's gesture list, then with
    // the load states, and pushes.
    GestureLoadStatePresenter(IGestureLoadStates& view, Room& room, GestureLoadStates& states);

    GestureLoadStatePresenter(const GestureLoadStatePresenter&) = delete;
    GestureLoadStatePresenter& operator=(const GestureLoadStatePresenter&) = delete;

    void gesturesChanged(const std::vector<std::unique_ptr<Gesture>>& gestures) override;
    void loadStatesChanged() override;

private:
    void push();

    IGestureLoadStates& view_;
    Room& room_;
    GestureLoadStates& states_;
    // Last, so that it unregisters before any other member goes.
    Subscriptions subscriptions_;
};

} // namespace tk::qel::core
