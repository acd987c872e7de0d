#pragma once

#include <vector>

#include "core/presenters/gesturelist/GestureStateListPresenter.h"
#include "core/presenters/gesturelist/IGestureRenderStates.h"
#include "core/rendering/GestureRenderStates.h"

namespace tk::qel::core {

// The render state of each gesture: Failed for a gesture with a fault and no
// other state, since a failure shows while nothing newer is under way for
// the gesture (a retry's queued and running states show over it).
// [message thread]
struct GestureRenderStateKind {
    using States = GestureRenderStates;
    using View = IGestureRenderStates;
    using Value = RenderState;

    class Relay : public GestureRenderStates::Listener {
    public:
        void renderStatesChanged() final { statesChanged(); }

    protected:
        virtual void statesChanged() = 0;
    };

    static Value read(const States& states, const Gesture& gesture) {
        const RenderState state = states.get(&gesture);
        return state == RenderState::Idle && !states.getFault(&gesture).empty()
                   ? RenderState::Failed
                   : state;
    }
    static void show(View& view, const std::vector<Value>& list) { view.setRenderStates(list); }
};

// Gives the gesture list one render state per gesture, in list order,
// whenever the list or any render state or fault changes. [message thread]
using GestureRenderStatePresenter = GestureStateListPresenter<GestureRenderStateKind>;

} // namespace tk::qel::core
