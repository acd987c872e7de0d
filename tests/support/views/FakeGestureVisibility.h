/*
 * Logs each list of visible gesture rows as its own copy, so later changes to the caller's vector
 * leave the record untouched.
 */
#pragma once

#include <vector>

#include "core/presenters/gesturelist/IGestureVisibility.h"
#include "support/views/FakeView.h"

namespace tk::qel::test {

struct FakeGestureVisibilityState {
    std::vector<std::vector<int>> rowLists; // every setVisibleGestures, in order
    bool destroyed = false;
};

// Records what it is told.
class FakeGestureVisibility : public core::IGestureVisibility,
                              public FakeView<FakeGestureVisibilityState> {
public:
    void setVisibleGestures(const std::vector<int>& value) override {
        // An empty list adds an entry as well, which tells it from no call.
        s().rowLists.push_back(value);
    }
};

} // namespace tk::qel::test
