/*
 * Logs each room footprint as a (width, depth) pair in the state shared with the test; repeated
 * values are kept, so redundant calls show up as extra entries.
 */
#pragma once

#include <utility>
#include <vector>

#include "core/presenters/gestureeditor/trajectory/ITrajectoryFrame.h"
#include "support/views/FakeView.h"

namespace tk::qel::test {

struct FakeTrajectoryFrameState {
    std::vector<std::pair<float, float>>
        footprints; // every setRoomFootprint (width, depth), in order
    bool destroyed = false;
};

class FakeTrajectoryFrame : public core::ITrajectoryFrame,
                            public FakeView<FakeTrajectoryFrameState> {
public:
    void setRoomFootprint(float width, float depth) override {
        s().footprints.emplace_back(width, depth);
    }
};

} // namespace tk::qel::test
