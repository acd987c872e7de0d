#pragma once

#include <optional>
#include <vector>

#include "core/import/GestureLoadStates.h"
#include "core/presenters/gesturelist/GestureStateListPresenter.h"
#include "core/presenters/gesturelist/IGestureLoadStates.h"

namespace tk::qel::core {

// The load state of each gesture: how far its sound has been read, or none.
// [message thread]
struct GestureLoadStateKind {
    using States = GestureLoadStates;
    using View = IGestureLoadStates;
    using Value = std::optional<float>;

    class Relay : public GestureLoadStates::Listener {
    public:
        void loadStatesChanged() final { statesChanged(); }

    protected:
        virtual void statesChanged() = 0;
    };

    static Value read(const States& states, const Gesture& gesture) { return states.get(&gesture); }
    static void show(View& view, const std::vector<Value>& list) { view.setLoadStates(list); }
};

// Gives the gesture list one load state per gesture, in list order, whenever
// the list or any load state changes. [message thread]
using GestureLoadStatePresenter = GestureStateListPresenter<GestureLoadStateKind>;

} // namespace tk::qel::core
