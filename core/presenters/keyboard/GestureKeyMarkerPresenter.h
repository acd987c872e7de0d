#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/model/gesture/IGestureCollection.h"
#include "core/model/gesture/SubscribedGestures.h"
#include "core/presenters/keyboard/IKeyMarker.h"
#include "core/values/IPresenter.h"
#include "core/values/IValue.h"

namespace tk::qel::core {

class Room;

// Sends one marking per gesture, in list order, to the keyboard: its key,
// its display colour (the palette colour of its key while it has none) and
// whether it is the selected gesture. Pushed at construction, on every change
// of the list and on every change of a key, a colour or the selected index.
// [message thread]
class GestureKeyMarkerPresenter final : public IPresenter,
                                        public IGestureCollection::Listener,
                                        public IValue<std::string>::Listener,
                                        public IValue<int>::Listener,
                                        public IValue<std::optional<std::size_t>>::Listener {
public:
    // Registers with the room and the selected index, subscribes to every
    // gesture's key and colour and pushes.
    GestureKeyMarkerPresenter(std::unique_ptr<IKeyMarker> marker, Room& room);
    // Unsubscribes from the colours and keys, then from the index and the
    // room, then deletes the marker.
    ~GestureKeyMarkerPresenter() override;

    GestureKeyMarkerPresenter(const GestureKeyMarkerPresenter&) = delete;
    GestureKeyMarkerPresenter& operator=(const GestureKeyMarkerPresenter&) = delete;

    void gesturesChanged(const std::vector<std::unique_ptr<Gesture>>& gestures) override;
    void valueChanged(std::string color) override;
    void valueChanged(int key) override;
    void valueChanged(std::optional<std::size_t> index) override;

private:
    void push();

    std::unique_ptr<IKeyMarker> marker_;
    Room& room_;
    IValue<std::optional<std::size_t>>& selectedIndex_;
    SubscribedGestures subscribed_;
};

} // namespace tk::qel::core
