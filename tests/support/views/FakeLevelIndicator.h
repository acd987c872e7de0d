#pragma once

#include <vector>

#include "core/views/ILevelIndicator.h"
#include "support/views/FakeView.h"

namespace tk::qel::test {

struct FakeLevelIndicatorState {
    std::vector<float> levels; // every setLevel, in order
    bool destroyed = false;
};

// Records what it is told.
class FakeLevelIndicator : public core::ILevelIndicator, public FakeView<FakeLevelIndicatorState> {
public:
    void setLevel(float value) override { s().levels.push_back(value); }
};

} // namespace tk::qel::test
