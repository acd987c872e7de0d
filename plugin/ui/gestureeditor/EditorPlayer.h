#pragma once

#include "core/engine/PlayerControls.h"

namespace tk::qel {

// The engine's gesture-editor player as the column uses it: one player seen
// through the interfaces a gesture's binding drives. The views may not
// include the engine, so the edit view hands them over with
// editorPlayerOf(engine player). [message thread]
using EditorPlayer = core::PlayerControls;

// Any object that is all of them at once, such as the engine's player.
template <typename Player>
EditorPlayer editorPlayerOf(Player& player) {
    return core::playerControlsOf(player);
}

} // namespace tk::qel
