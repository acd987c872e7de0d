#pragma once

#include <vector>

#include "core/views/IPlayhead.h"
#include "support/views/FakeView.h"

namespace tk::qel::test {

struct FakePlayheadState {
    std::vector<bool> enabledCalls; // every setEnabled, in order
    std::vector<float> positions;   // every setPosition, in order
    bool destroyed = false;

    // Whether the marker is shown now (false before any setEnabled).
    bool shown() const { return !enabledCalls.empty() && enabledCalls.back(); }
    // Where the marker is drawn: the last position clamped to 0..1, as the
    // views clamp it (0 before any setPosition).
    float shownPosition() const {
        return positions.empty() ? 0.0f : core::shownPlayheadRatio(positions.back());
    }
};

class FakePlayhead : public core::IPlayhead, public FakeView<FakePlayheadState> {
public:
    void setEnabled(bool enabled) override { s().enabledCalls.push_back(enabled); }
    void setPosition(float ratio) override { s().positions.push_back(ratio); }
};

} // namespace tk::qel::test
