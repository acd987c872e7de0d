/*
 * Stands in for the stereo-width editor with a current node list and listeners kept in the state
 * shared with the test. The alias passes stereoWidthEditEnded to the common curve state as its
 * listener method.
 */
#pragma once

#include <vector>

#include "core/presenters/gestureeditor/width/IStereoWidthView.h"
#include "support/views/FakeCurveViewState.h"
#include "support/views/FakeView.h"

namespace tk::qel::test {

using FakeStereoWidthViewState =
    FakeCurveViewState<core::WidthNode, core::IStereoWidthView::Listener,
                       &core::IStereoWidthView::Listener::stereoWidthEditEnded>;

// The stereo-width editor over normalised widths (-1..1):
// setNormalizedStereoWidth replaces its copy and reports nothing.
class FakeStereoWidthView : public core::IStereoWidthView,
                            public FakeView<FakeStereoWidthViewState> {
public:
    // Gives the caller its own copy, with the widths exactly as the state holds them; neither
    // accessor here clamps or rescales.
    std::vector<core::WidthNode> getNormalizedStereoWidth() const override { return s().nodes; }
    void setNormalizedStereoWidth(const std::vector<core::WidthNode>& nodes) override {
        s().replace(nodes);
    }
    void addListener(Listener* listener) override { s().listeners.add(listener); }
    void removeListener(Listener* listener) override { s().listeners.remove(listener); }
};

} // namespace tk::qel::test
