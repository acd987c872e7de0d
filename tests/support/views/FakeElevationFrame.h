#pragma once

#include <vector>

#include "core/presenters/gestureeditor/trajectory/IElevationFrame.h"
#include "support/views/FakeView.h"

namespace tk::qel::test {

struct FakeElevationFrameState {
    std::vector<float> heights; // every setRoomHeight, in order
    bool destroyed = false;
};

// Records what it is told.
class FakeElevationFrame : public core::IElevationFrame, public FakeView<FakeElevationFrameState> {
public:
    void setRoomHeight(float value) override { s().heights.push_back(value); }
};

} // namespace tk::qel::test
