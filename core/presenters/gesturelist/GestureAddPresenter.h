#pragma once

#include <memory>
#include <vector>

#include "core/model/gesture/IGestureCollection.h"
#include "core/values/IPresenter.h"
#include "core/values/Subscriptions.h"
#include "core/views/IButton.h"

namespace tk::qel::core {

class IModelFactory;
class IGestureKeyFinder;
class Room;

// The add button: appends a gesture "New Gesture" on the free key closest to
// 69. The button is enabled while some key is free. The selection is left
// to the collection's own rule. [message thread]
class GestureAddPresenter final : public IPresenter,
                                  public IButton::Listener,
                                  public IGestureCollection::Listener {
public:
    // Makes the key finder, registers with the button and the room and pushes
    // the enabled state.
    GestureAddPresenter(std::unique_ptr<IButton> button, Room& room, const IModelFactory& factory);
    // Defined where the owned services are complete types.
    ~GestureAddPresenter() override;

    GestureAddPresenter(const GestureAddPresenter&) = delete;
    GestureAddPresenter& operator=(const GestureAddPresenter&) = delete;

    void clicked() override;
    void gesturesChanged(const std::vector<std::unique_ptr<Gesture>>& gestures) override;

private:
    void pushEnabled();

    std::unique_ptr<IButton> button_;
    std::unique_ptr<IGestureKeyFinder> keyFinder_;
    Room& room_;
    // Last, so that it unregisters before any other member goes.
    Subscriptions subscriptions_;
};

} // namespace tk::qel::core
