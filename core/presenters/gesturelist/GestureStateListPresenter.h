#pragma once

#include <memory>
#include <vector>

#include "core/model/gesture/IGestureCollection.h"
#include "core/model/room/Room.h"
#include "core/values/IPresenter.h"
#include "core/values/Subscriptions.h"

namespace tk::qel::core {

class Gesture;

// Gives the gesture list one state per gesture, in list order, whenever the
// list or any state changes. What a state is comes from `Kind`
// (GestureLoadStatePresenter.h, GestureRenderStatePresenter.h):
//   States    the table of states, with addListener/removeListener;
//   View      the list's view of them;
//   Value     one gesture's state;
//   Relay     States' listener, its notification passed on to statesChanged();
//   read      a gesture's Value from the table;
//   show      gives the view the list.
// [message thread]
template <typename Kind>
class GestureStateListPresenter final : public IPresenter,
                                        public IGestureCollection::Listener,
                                        public Kind::Relay {
public:
    using States = typename Kind::States;
    using View = typename Kind::View;

    // The view is borrowed. Registers with the room's gesture list, then with
    // the states, and pushes.
    GestureStateListPresenter(View& view, Room& room, States& states)
        : view_(view)
        , room_(room)
        , states_(states) {
        subscriptions_.add(room_, this);
        subscriptions_.add<typename States::Listener>(states_, this);
        push();
    }

    GestureStateListPresenter(const GestureStateListPresenter&) = delete;
    GestureStateListPresenter& operator=(const GestureStateListPresenter&) = delete;

    void gesturesChanged(const std::vector<std::unique_ptr<Gesture>>&) override { push(); }

private:
    void statesChanged() override { push(); }

    void push() {
        std::vector<typename Kind::Value> list;
        list.reserve(room_.getNumGesture());
        for (const auto& gesture : room_.getGestures())
            list.push_back(Kind::read(states_, *gesture));
        Kind::show(view_, list);
    }

    View& view_;
    Room& room_;
    States& states_;
    // Last, so that it unregisters before any other member goes.
    Subscriptions subscriptions_;
};

} // namespace tk::qel::core
