#pragma once

#include <memory>

#include "core/model/gesture/GestureKeysWatch.h"
#include "core/presenters/keyboard/IKeyHighlighter.h"
#include "core/values/IPresenter.h"

namespace tk::qel::core {

class Room;

// Sends the key of every gesture, in list order (neither sorted nor made
// unique), to the key-slot overview: at construction, on every change of the
// list and on every key change. [message thread]
class GestureKeyHighlightPresenter final : public IPresenter {
public:
    // Registers with the room, subscribes to every gesture's key and pushes.
    GestureKeyHighlightPresenter(std::unique_ptr<IKeyHighlighter> highlighter, Room& room);
    GestureKeyHighlightPresenter(const GestureKeyHighlightPresenter&) = delete;
    GestureKeyHighlightPresenter& operator=(const GestureKeyHighlightPresenter&) = delete;

private:
    void push();

    std::unique_ptr<IKeyHighlighter> highlighter_;
    Room& room_;
    // Last, so that it unregisters before the highlighter goes.
    GestureKeysWatch keys_;
};

} // namespace tk::qel::core
