#pragma once

#include "plugin/ui/adapters/AdapterListeners.h"
#include "plugin/ui/gestureeditor/CurvePointsComponent.h"

namespace tk::qel {

// The listeners of a curve editor's view adapter: while it lives, the view's
// onPointsChanged calls `ended` on every registered listener (over a copy of
// the set; the points passed are not used); its destruction clears the
// callback. [message thread]
template <typename Listener>
class CurveEditRelay {
public:
    CurveEditRelay(CurvePointsComponent& view, void (Listener::*ended)())
        : view_(view) {
        view_.onPointsChanged = [this, ended](const std::vector<juce::Point<float>>&) {
            listeners_.notify([ended](Listener& l) { (l.*ended)(); });
        };
    }
    ~CurveEditRelay() { view_.onPointsChanged = nullptr; }
    CurveEditRelay(const CurveEditRelay&) = delete;
    CurveEditRelay& operator=(const CurveEditRelay&) = delete;

    void add(Listener* listener) { listeners_.add(listener); }
    void remove(Listener* listener) { listeners_.remove(listener); }

private:
    CurvePointsComponent& view_;
    AdapterListeners<Listener> listeners_;
};

} // namespace tk::qel
