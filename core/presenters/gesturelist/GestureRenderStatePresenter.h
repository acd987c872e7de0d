#pragma once

#include <memory>
#include <vector>

#include "core/model/IGestureCollection.h"
#include "core/presenters/gesturelist/IGestureRenderStates.h"
#include "core/rendering/GestureRenderStates.h"
#include "core/values/IPresenter.h"
#include "core/values/Subscriptions.h"

namespace tk::qel::core {

class Gesture;
class Room;

// Gives the gesture list one render state per gesture, in list order,
// whenever the list or any render state or fault changes: Failed for a
// gesture with a fault and no other state. [message thread]
class GestureRenderStatePresenter final : public IPresenter,
                                          public IGestureCollection::Listener,
                                          public GestureRenderStates::Listener {
public:
    // The view is borrowed. Registers with the room's gesture list, then with
    // the render states, and pushes.
    GestureRenderStatePresenter(IGestureRenderStates& view, Room& room,
                                GestureRenderStates& states);

    GestureRenderStatePresenter(const GestureRenderStatePresenter&) = delete;
    GestureRenderStatePresenter& operator=(const GestureRenderStatePresenter&) = delete;

    void gesturesChanged(const std::vector<std::unique_ptr<Gesture>>& gestures) override;
    void renderStatesChanged() override;

private:
    void push();

    IGestureRenderStates& view_;
    Room& room_;
    GestureRenderStates& states_;
    // Last, so that it unregisters before any other member goes.
    Subscriptions subscriptions_;
};

} // namespace tk::qel::core
