#pragma once

#include <memory>
#include <vector>

#include "core/model/IGestureCollection.h"
#include "core/model/SubscribedGestures.h"
#include "core/presenters/keyboard/IKeyHighlighter.h"
#include "core/values/IPresenter.h"
#include "core/values/IValue.h"

namespace tk::qel::core {

class Room;

// Sends the key of every gesture, in list order (neither sorted nor made
// unique), to the key-slot overview: at construction, on every change of the
// list and on every key change. Message thread only.
class GestureKeyHighlightPresenter final : public IPresenter,
                                           public IGestureCollection::Listener,
                                           public IValue<int>::Listener {
public:
    // Registers with the room, subscribes to every gesture's key and pushes.
    GestureKeyHighlightPresenter(std::unique_ptr<IKeyHighlighter> highlighter, Room& room);
    // Unsubscribes from the keys and the room, then deletes the highlighter.
    ~GestureKeyHighlightPresenter() override;

    GestureKeyHighlightPresenter(const GestureKeyHighlightPresenter&) = delete;
    GestureKeyHighlightPresenter& operator=(const GestureKeyHighlightPresenter&) = delete;

    void gesturesChanged(const std::vector<std::unique_ptr<Gesture>>& gestures) override;
    void valueChanged(int key) override;

private:
    void push();

    std::unique_ptr<IKeyHighlighter> highlighter_;
    Room& room_;
    SubscribedGestures subscribed_;
};

} // namespace tk::qel::core
