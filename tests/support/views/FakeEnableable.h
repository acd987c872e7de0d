#pragma once

#include <vector>

#include "core/views/IEnableable.h"
#include "support/views/FakeView.h"

namespace tk::qel::test {

struct FakeEnableableState {
    std::vector<bool> enabledCalls; // every setEnabled, in order
    bool destroyed = false;
};

// Records what it is told; repeated equal calls are recorded too.
class FakeEnableable : public core::IEnableable, public FakeView<FakeEnableableState> {
public:
    void setEnabled(bool value) override { s().enabledCalls.push_back(value); }
};

} // namespace tk::qel::test
