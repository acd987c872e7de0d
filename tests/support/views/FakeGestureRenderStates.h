/*
 * Keeps a copy of each render state list handed over, so a test can check the latest one and how
 * many were sent.
 */
#pragma once

#include <vector>

#include "core/presenters/gesturelist/IGestureRenderStates.h"
#include "support/views/FakeView.h"

namespace tk::qel::test {

struct FakeGestureRenderStatesState {
    std::vector<std::vector<core::RenderState>> stateLists; // every setRenderStates, in order
    bool destroyed = false;
};

// Records what it is told.
class FakeGestureRenderStates : public core::IGestureRenderStates,
                                public FakeView<FakeGestureRenderStatesState> {
public:
    void setRenderStates(const std::vector<core::RenderState>& value) override {
        // Equal or empty lists are not filtered out: two identical calls leave two entries.
        s().stateLists.push_back(value);
    }
};

} // namespace tk::qel::test
