#pragma once

#include <utility>
#include <vector>

#include "support/FakeListeners.h"

namespace tk::qel::test {

// The state of a curve editor fake (trajectory, motion, stereo width): the
// view's own copy of the nodes, which the user edits, and the listeners that
// hear when an edit ends. Setting the copy from the presenter reports nothing.
template <typename Node, typename Listener, void (Listener::*editEnded)()>
struct FakeCurveViewState {
    std::vector<Node> nodes;                 // the view's copy
    std::vector<std::vector<Node>> setCalls; // every list the presenter handed over, in order
    FakeListeners<Listener> listeners;
    bool destroyed = false;

    // The user drags: the copy changes and nothing is reported yet.
    void edit(std::vector<Node> edited) { nodes = std::move(edited); }
    // The user lets go: every listener hears that the edit ended.
    void endEdit() {
        listeners.notify([](Listener& listener) { (listener.*editEnded)(); });
    }
    // A whole edit: the copy changes, then the edit ends.
    void finishEdit(std::vector<Node> edited) {
        edit(std::move(edited));
        endEdit();
    }

    void replace(const std::vector<Node>& given) {
        setCalls.push_back(given);
        nodes = given;
    }
};

} // namespace tk::qel::test
