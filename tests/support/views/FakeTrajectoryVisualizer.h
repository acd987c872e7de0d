/*
 * Stores a full copy of each gesture list in the state shared with the test, so later changes to
 * the presenter's own list do not alter what was recorded.
 */
#pragma once

#include <vector>

#include "core/presenters/observe/ITrajectoryVisualizer.h"
#include "support/views/FakeView.h"

namespace tk::qel::test {

struct FakeTrajectoryVisualizerState {
    std::vector<std::vector<core::VisualizedGesture>> gestureLists; // every setGestures, in order
    bool destroyed = false;
};

// Records what it is told.
class FakeTrajectoryVisualizer : public core::ITrajectoryVisualizer,
                                 public FakeView<FakeTrajectoryVisualizerState> {
public:
    void setGestures(const std::vector<core::VisualizedGesture>& value) override {
        s().gestureLists.push_back(value);
    }
};

} // namespace tk::qel::test
