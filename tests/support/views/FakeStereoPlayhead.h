#pragma once

#include <utility>
#include <vector>

#include "core/presenters/gestureeditor/width/IStereoPlayhead.h"
#include "support/views/FakeView.h"

namespace tk::qel::test {

struct FakeStereoPlayheadState {
    std::vector<bool> enabledCalls; // every setEnabled, in order
    std::vector<std::pair<core::TrajectoryPoint, core::TrajectoryPoint>>
        positions; // every setPositions (left, right)
    bool destroyed = false;

    // Whether the markers are shown now (false before any setEnabled).
    bool shown() const { return !enabledCalls.empty() && enabledCalls.back(); }
};

class FakeStereoPlayhead : public core::IStereoPlayhead, public FakeView<FakeStereoPlayheadState> {
public:
    void setEnabled(bool enabled) override { s().enabledCalls.push_back(enabled); }
    void setPositions(const core::TrajectoryPoint& left,
                      const core::TrajectoryPoint& right) override {
        s().positions.emplace_back(left, right);
    }
};

} // namespace tk::qel::test
