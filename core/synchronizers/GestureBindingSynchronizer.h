#pragma once

#include <memory>
#include <vector>

#include "core/engine/PlayerControls.h"
#include "core/values/ISynchronizer.h"

namespace tk::qel::core {

class Gesture;
class GestureRenderStates;
class IClipRetirement;
class IClock;
class ISamplePlayer;

// Binds one gesture to one player: keeps the player's clips (while it is
// silent), equaliser, gain and send in step with the gesture, through four
// children made in this order: clips, equaliser, gain, send; each pushes the
// current state when it is made. Every gesture setting declared to reach the
// engine is bound here (checked when this compiles).
//
// Destruction stops the player first, then destroys the children from the
// last to the first: a gesture that is unbound, deleted or moved to another
// key stops sounding at once, and its clips are retired, not freed, while
// the audio thread may still read them.
//
// [message thread] Everything but the clock (owned) is borrowed and must
// outlive the binding.
class GestureBindingSynchronizer final : public ISynchronizer {
public:
    GestureBindingSynchronizer(Gesture& gesture, const PlayerControls& player,
                               IClipRetirement& retirement, std::unique_ptr<IClock> clock,
                               GestureRenderStates& renderStates);
    ~GestureBindingSynchronizer() override;

    GestureBindingSynchronizer(const GestureBindingSynchronizer&) = delete;
    GestureBindingSynchronizer& operator=(const GestureBindingSynchronizer&) = delete;

private:
    ISamplePlayer& player_;
    std::vector<std::unique_ptr<ISynchronizer>> children_;
};

} // namespace tk::qel::core
