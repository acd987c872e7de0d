/*
 * Reads the full key list from the room again on each callback from keys_, which is built last so
 * that the highlighter and room are set before it can call push().
 */
#include "core/presenters/keyboard/GestureKeyHighlightPresenter.h"

#include <utility>

#include "core/model/room/Room.h"
#include "core/presenters/keyboard/IKeyHighlighter.h"

namespace tk::qel::core {

GestureKeyHighlightPresenter::GestureKeyHighlightPresenter(
    std::unique_ptr<IKeyHighlighter> highlighter, Room& room)
    : highlighter_(std::move(highlighter))
    , room_(room)
    , keys_(room, [this] { push(); }) {
    push();
}

void GestureKeyHighlightPresenter::push() {
    highlighter_->setHighlightedKeys(room_.getGestureKeys());
}

} // namespace tk::qel::core
