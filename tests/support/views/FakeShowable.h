#pragma once

#include <vector>

#include "core/views/IShowable.h"
#include "support/views/FakeView.h"

namespace tk::qel::test {

struct FakeShowableState {
    std::vector<bool> visibleCalls; // every setVisible, in order
    bool destroyed = false;
};

// Records what it is told.
class FakeShowable : public core::IShowable, public FakeView<FakeShowableState> {
public:
    void setVisible(bool value) override { s().visibleCalls.push_back(value); }
};

} // namespace tk::qel::test
