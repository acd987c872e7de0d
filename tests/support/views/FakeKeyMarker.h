#pragma once

#include <vector>

#include "core/presenters/keyboard/IKeyMarker.h"
#include "support/views/FakeView.h"

namespace tk::qel::test {

struct FakeKeyMarkerState {
    std::vector<std::vector<core::KeyMarking>> markingLists; // every setMarkedKeys, in order
    bool destroyed = false;
};

// Records what it is told.
class FakeKeyMarker : public core::IKeyMarker, public FakeView<FakeKeyMarkerState> {
public:
    void setMarkedKeys(const std::vector<core::KeyMarking>& value) override {
        s().markingLists.push_back(value);
    }
};

} // namespace tk::qel::test
