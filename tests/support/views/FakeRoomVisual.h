/*
 * Turns the three dimension setters into one ordered log of calls in the state shared with the
 * test. A single list keeps the order across dimensions, which three separate lists would lose.
 */
#pragma once

#include <vector>

#include "core/views/IRoomVisual.h"
#include "support/views/FakeView.h"

namespace tk::qel::test {

// One call of the room visual.
struct RoomVisualCall {
    enum class Dimension { Width, Height, Depth };
    Dimension dimension = Dimension::Width;
    float metres = 0.0f;

    // Compares dimension and exact metres, so a test can match a whole call list.
    bool operator==(const RoomVisualCall&) const = default;
};

struct FakeRoomVisualState {
    std::vector<RoomVisualCall> calls; // every setter call, in order
    bool destroyed = false;
};

class FakeRoomVisual : public core::IRoomVisual, public FakeView<FakeRoomVisualState> {
public:
    void setWidth(float metres) override {
        // setWidth(4) then setDepth(3) leaves {Width, 4}, {Depth, 3}.
        s().calls.push_back({RoomVisualCall::Dimension::Width, metres});
    }
    void setHeight(float metres) override {
        s().calls.push_back({RoomVisualCall::Dimension::Height, metres});
    }
    void setDepth(float metres) override {
        s().calls.push_back({RoomVisualCall::Dimension::Depth, metres});
    }
};

} // namespace tk::qel::test
